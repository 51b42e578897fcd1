#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

// A text without letters or digits, named by its characters' codes: "$," is "x24x2C".
inline std::string SignsName(std::string_view text) {
    if (text.empty())
        return "Empty";
    std::string name;
    for (char c : text) {
        static const char digits[] = "0123456789ABCDEF";
        const auto code = static_cast<unsigned char>(c);
        name += 'x';
        name += digits[code / 16];
        name += digits[code % 16];
    }
    return name;
}

// A parameterized case's name made of its texts: letters and digits stay, "-" and
// "+" before a digit read "Minus" and "Plus", each run of other characters is one "_",
// so " 7" and "7" stay apart; a text of nothing else is named by SignsName. The texts
// are joined by "_".
inline std::string CaseName(std::initializer_list<std::string_view> texts) {
    std::string name;
    for (std::string_view text : texts) {
        std::string part;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            const bool signOfNumber =
                i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
            if (std::isalnum(c))
                part += char(c);
            else if (c == '-' && signOfNumber)
                part += "Minus";
            else if (c == '+' && signOfNumber)
                part += "Plus";
            else if (part.empty() || part.back() != '_')
                part += '_';
        }
        if (part.empty() || part == "_")
            part = SignsName(text);
        if (!name.empty())
            name += '_';
        name += part;
    }
    return name;
}

// Names a case after its value as GoogleTest prints it (a QString as its text).
struct PrintedName {
    template <class Param> std::string operator()(const testing::TestParamInfo<Param>& info) const {
        std::string printed = testing::PrintToString(info.param);
        if (printed.size() >= 2 && printed.front() == '"' && printed.back() == '"')
            printed = printed.substr(1, printed.size() - 2);
        return CaseName({printed});
    }
};

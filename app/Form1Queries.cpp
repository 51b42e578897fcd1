#include "app/Form1.h"
#include "codec/Sentence.h"
#include "shipdata/QueryRules.h"

void TForm1::GetVesselInfo() {
    for (const QString& query : VesselQueries) {
        Line.SendData = query + CRLF;
        SendString(Line.SendData);
    }
}

void TForm1::SetDefautConfig() {
    // Each body is built only after the sentence before it has been sent, so
    // that it carries the counter as it stands then.
    for (auto body : {NmeaBaudBody, GnssModeBody, GpsFilterBody}) {
        Line.SendData = Sentence(body(Line.SqidS));
        SendString(Line.SendData);
    }
    Line.SendData = Sentence(AccessCodeBody);
    SendString(Line.SendData);
    SendString(TriggerSentence + CRLF);
}

#include "tests/app/MainWindowFixture.h"
#include "tests/support/LabelInk.h"

namespace {

using LabelTest = MainWindowTest;

const char* const labelNames[] = {"Label111", "Label121", "Label122", "Label123",
                                  "Label131", "Label132", "Label133", "Label134",
                                  "Label135", "Label1",   "Label2"};

TEST_F(LabelTest, EveryLabelShowsItsWholeCaption) {
    for (const char* name : labelNames) {
        SCOPED_TRACE(name);
        auto* label = qobject_cast<QLabel*>(Control(QString::fromLatin1(name)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(InkOf(*label).size(), FreeInk(*label));
    }
}

// A label wider than its designed size, as in a face other than the one asked
// for, may reach into empty window space only: its text covers no other control.
TEST_F(LabelTest, LabelTextCoversNoOtherControl) {
    for (const char* name : labelNames) {
        SCOPED_TRACE(name);
        auto* label = qobject_cast<QLabel*>(Control(QString::fromLatin1(name)));
        ASSERT_NE(label, nullptr);
        const QRect text = InkOf(*label).translated(label->pos());
        QWidget* parent = label->parentWidget();
        EXPECT_TRUE(parent->contentsRect().contains(text));
        for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label) {
                EXPECT_FALSE(text.intersects(other->geometry()))
                    << "covers " << other->metaObject()->className();
            }
        }
    }
}
} // namespace

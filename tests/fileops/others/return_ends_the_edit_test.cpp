// Typed into the real New drawer and Filenote requesters: the Return that
// ends the edit of the field does not answer, a further Return does.
#include <QCheckBox>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/requester_field.h"
#include "fileops/fileops_services.h"
#include "others_fixture.h"

namespace {

using ReturnEndsTheEdit = ShownDrawerTest;
using requester_field::TypedAndReturnedTwice;

// Options off: the tree has no default icon to add, and nothing is opened after.
void AllOptionsOff(QLineEdit* field) {
    for (QCheckBox* box : field->window()->findChildren<QCheckBox*>())
        if (box->isChecked()) box->click();
}

TEST_F(ReturnEndsTheEdit, NewDrawer) {
    Show({});
    EXPECT_TRUE(TypedAndReturnedTwice("made", [] { NewDrawer("", 0); }, AllOptionsOff)) << "one Return ended only the edit";
    EXPECT_TRUE(std::filesystem::is_directory(Fix("made")));
}

TEST_F(ReturnEndsTheEdit, Filenote) {
    std::ofstream(Fix("a")) << "a";
    Show({"a"});
    EXPECT_TRUE(TypedAndReturnedTwice("noted", [] { Filenote(); })) << "one Return ended only the edit";
    ASSERT_NE(Record("a"), nullptr);
    EXPECT_STREQ(Record("a")->cn_Comment, "noted");
}

}  // namespace

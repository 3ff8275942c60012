// The modal window in which the hash and version tools show what they read:
// a 64 by 64 picture at the left, a column of texts beside it (lines, and
// read-only fields whose labels share one right-aligned column), and at the
// bottom "_OK" (bold) with "_Cancel" as an even pair, or "_OK" alone at the
// right. The texts can be selected and copied but not edited.
//
// OK and Return answer 1; Cancel, Esc and the close gadget 0; -1, after
// "Could not open window.", when the window cannot be made or opened.
//
// Scripted answers: the number 1 is OK, any other answer 0. The request's
// body is the shown texts, a line each ("label: text" for a field).
#pragma once

#include <string>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

class ReadoutWindow {
public:
    struct Look {
        LONG pictureSlot = 0;  // of ImgObjects
        bool cancelButton = true;
        LONG minWidth = 0;     // 0: as narrow as the texts allow
    };
    explicit ReadoutWindow(const Look& look);
    ~ReadoutWindow();
    ReadoutWindow(const ReadoutWindow&) = delete;
    ReadoutWindow& operator=(const ReadoutWindow&) = delete;

    // The parts of the column, top to bottom.
    void Line(CONST_STRPTR text, bool bold = false);
    void Field(CONST_STRPTR label, CONST_STRPTR text);
    // A multi-line text at least minHeight pixels high; label may be nullptr.
    void TextBox(CONST_STRPTR label, CONST_STRPTR text, LONG minHeight);

    LONG Run();

private:
    intuition::Object* Made(intuition::Object* part);
    // part with its label (none when nullptr) as the column's next row.
    void Add(intuition::Object* part, CONST_STRPTR label, CONST_STRPTR text, LONG weight, LONG minHeight);
    intuition::Object* MakeWindow();
    void Handle(ULONG event, UWORD code);
    LONG AnswerFromScript() const;

    Look look_;
    intuition::Object* column_;  // the caller's texts until the window takes them
    intuition::Object* window_ = nullptr;
    bool made_;
    std::string shown_;  // the texts for a scripted answer's record
    LONG result_;
};

// The pieces every Preferences page is made of: controls registered by their
// gadget id on the page being built, labels of a fixed width, titled groups
// and the page column with its spacers.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/utility/tagitem.h"
#include "prefs/prefs_record.h"

using intuition::Object;

// Clears the failure mark before the pages are made.
void StartPageParts();
// The page the controls made next lie on.
void BeginPage(LONG page);
// Whether a part of the pages begun so far could not be made.
bool PagePartsFailed();

Object* CheckBox(UWORD id, LONG message, bool on);
Object* Chooser(UWORD id, exec::List* labels, LONG selected, LONG width);
Object* Radio(UWORD id, exec::List* labels, LONG selected);
Object* IntegerField(UWORD id, LONG value, LONG minimum, LONG maximum);
Object* Slider(UWORD id, LONG maximum, LONG level, utility::Hook* levelText);
Object* TextField(UWORD id, STRPTR buffer, LONG maxChars, LONG minVisible = 20);
Object* ReadOnlyField(UWORD id, CONST_STRPTR text, LONG maxChars = 35, LONG minVisible = 20);
// A slider showing its level as a number right of it.
Object* NumberSlider(UWORD id, LONG minimum, LONG maximum, LONG level, LONG ticks);
// A control made elsewhere, registered on the page being built.
Object* PageControl(UWORD id, Object* control);
Object* ImageButton(UWORD id, LONG imageSlot, bool push = false);
Object* Note(UWORD id, CONST_STRPTR text);
// A control made by its page registered under its id (nullptr: a failed part).
Object* PagePart(UWORD id, Object* control);

// A read-only, frameless label of a fixed width, text to the right.
Object* Label(LONG message, LONG width);
// Children side by side or one below the other, not stretched.
Object* Row(std::initializer_list<Object*> children);
Object* Column(std::initializer_list<Object*> children);
// The child held at exactly width by height pixels (0: its own size).
Object* FixedSize(Object* child, LONG width, LONG height);
// A label, a 4 by 4 spacer and the control.
Object* LabelledRow(LONG message, LONG width, Object* control);
// A titled group box around children one below the other.
Object* Group(LONG title, std::initializer_list<Object*> children);
// A titled group of check boxes, one a setting, each ticked as its setting.
struct CheckRow {
    UWORD id;
    LONG message;
    BOOL PrefsRecord::*key;
};
Object* CheckBoxGroup(LONG title, std::span<const CheckRow> rows);
// The page: its groups one below the other with 8 by 8 spacers between.
Object* PageColumn(std::initializer_list<Object*> groups);
// The spacers between groups.
Object* Spacer(LONG size);

// The pixel width of a message's text plus 4.
LONG LabelWidth(LONG message);

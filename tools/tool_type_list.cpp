// The tool type forms and the line operations of the icon information window.
#include "tools/tool_type_list.h"

#include <cstring>
#include <new>
#include <string>
#include <strings.h>

#include "app/app_services.h"
#include "listing/lists_setup.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

icon::DiskObject* TTE_DO = nullptr;
LONG TTE_Count = 0;
STRPTR TTE_ToolTypesBuffer = nullptr;
STRPTR TTE_ToolTypesUndoBuffer = nullptr;
// The pointers lead into the nodes of ToolTypeEditorList, so the table is valid only until that
// list is cleared or refilled.
STRPTR* TTE_Table = nullptr;

namespace {

constexpr ULONG kErrorImage = 3;
constexpr LONG MSG_NO_MEMORY = 25, MSG_NO_NODE = 43, MSG_NO_EDITOR_TEXT = 1440;

void Fail(LONG message) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(32),
                    Vek_LocaleString(message));
}

// The length is passed in because a piece of the editor text ends at a newline, not at a null
// byte.
bool AddEntry(CONST_STRPTR text, size_t length) {
    auto* node = static_cast<ToolTypeNode*>(Vek_CreateGenericListNode(sizeof(ToolTypeNode), ""));
    if (!node) {
        Fail(MSG_NO_NODE);
        return false;
    }
    BoundedCopyN(node->tt_Text, sizeof node->tt_Text, text, length);
    Vek_AddGenericListNode(ToolTypeEditorList, node, GL_ADD_TAIL);
    return true;
}

// The successor is read after the visit, so a visit may change an entry's text but must not remove
// its node.
template <typename Visit>
void EachEntry(Visit visit) {
    for (exec::MinNode* n = exec::GetHead(&ToolTypeEditorList->gl_List); n; n = exec::GetSucc(n))
        visit(*reinterpret_cast<ToolTypeNode*>(n));
}

ToolTypeNode* Entry(ULONG index) {
    return static_cast<ToolTypeNode*>(Vek_GetGenericListNode(ToolTypeEditorList, static_cast<LONG>(index)));
}

ULONG Entries() { return static_cast<ULONG>(Vek_GenericListCount(ToolTypeEditorList)); }

// A fresh cleared text block in place of the old one.
bool NewText(STRPTR& text) {
    // The old block goes first, so a failed allocation leaves the pointer null and the old text
    // lost.
    delete[] text;
    text = new (std::nothrow) char[TTE_BufferSize]();
    if (!text) Fail(MSG_NO_MEMORY);
    return text != nullptr;
}

// Every entry gets a newline after it, the last one too: the entries A and B become "A\nB\n".
bool ListToText(STRPTR& text) {
    if (!NewText(text)) return false;
    EachEntry([&](const ToolTypeNode& e) {
        BoundedAppend(text, e.tt_Text, TTE_BufferSize);
        BoundedAppend(text, "\n", TTE_BufferSize);
    });
    return true;
}

// Two characters are the least that can hold both brackets: "()" counts as disabled, a lone "("
// does not.
bool Disabled(const std::string& t) { return t.size() >= 2 && t.front() == '(' && t.back() == ')'; }
// One bracket at either end is enough here, so an entry such as "(A" is not wrapped in a second
// pair.
bool OpensOrCloses(const std::string& t) { return !t.empty() && (t.front() == '(' || t.back() == ')'); }

// Call it only for an entry that passed Disabled. "(TOOLPRI=1)" has 11 characters, and the 9 from
// position 1 on give "TOOLPRI=1".
void Enable(ToolTypeNode& e) {
    std::string t = e.tt_Text;
    BoundedCopy(e.tt_Text, t.substr(1, t.size() - 2).c_str(), sizeof e.tt_Text);
}

void Disable(ToolTypeNode& e) {
    const std::string wrapped = "(" + std::string(e.tt_Text) + ")";
    BoundedCopy(e.tt_Text, wrapped.c_str(), sizeof e.tt_Text);
}

// The texts change places and the nodes stay where they are. Both indexes must exist, since the
// nodes are used without a check.
void Swap(ULONG a, ULONG b) {
    char scratch[TTE_EntryChars];
    ToolTypeNode* first = Entry(a);
    ToolTypeNode* second = Entry(b);
    std::memcpy(scratch, first->tt_Text, sizeof scratch);
    std::memcpy(first->tt_Text, second->tt_Text, sizeof scratch);
    std::memcpy(second->tt_Text, scratch, sizeof scratch);
}

}  // namespace

// For the key STACK, "stack=4096" gives "4096", a bare "STACK" gives an empty text and
// "STACKSIZE=1" gives null. Only null means no match, so callers must not take an empty value for
// one.
CONST_STRPTR TTE_FieldValue(CONST_STRPTR entry, CONST_STRPTR key) {
    const size_t length = std::strlen(key);
    if (strncasecmp(entry, key, length) != 0) return nullptr;
    if (entry[length] == '\0') return entry + length;
    return entry[length] == '=' ? entry + length + 1 : nullptr;
}

bool TTE_IsFieldEntry(CONST_STRPTR entry) {
    for (CONST_STRPTR key : TTE_FieldKeys)
        if (TTE_FieldValue(entry, key)) return true;
    return false;
}

// Entries with a key from TTE_FieldKeys are left out of the list. New nodes are appended to what
// the list already holds, and having no tool types counts as success.
BOOL ToolTypesToGenericList() {
    if (TTE_Count == 0 || !TTE_DO || !TTE_DO->do_ToolTypes) return TRUE;
    for (STRPTR* t = TTE_DO->do_ToolTypes; *t; ++t)
        if (!TTE_IsFieldEntry(*t) && !AddEntry(*t, std::strlen(*t))) return FALSE;
    return TRUE;
}

BOOL GenericListToBuffer() { return ListToText(TTE_ToolTypesBuffer); }

BOOL TTE_CopyToUndoBuffer() { return ListToText(TTE_ToolTypesUndoBuffer); }

BOOL BufferToGenericList(CONST_STRPTR editorText) {
    // The list is cleared before the text is looked at, so a null text leaves it empty and the
    // line operations below then return FALSE.
    Vek_ClearGenericList(ToolTypeEditorList);
    if (!editorText) {
        Fail(MSG_NO_EDITOR_TEXT);
        return FALSE;
    }
    if (!NewText(TTE_ToolTypesBuffer)) return FALSE;
    // The pieces are cut from the program's own copy, which also replaces the former contents of
    // TTE_ToolTypesBuffer.
    BoundedCopy(TTE_ToolTypesBuffer, editorText, TTE_BufferSize);
    // The piece after the last newline is an entry too, even an empty one.
    for (CONST_STRPTR piece = TTE_ToolTypesBuffer;;) {
        CONST_STRPTR end = std::strchr(piece, '\n');
        const size_t length = end ? size_t(end - piece) : std::strlen(piece);
        if (!AddEntry(piece, length)) return FALSE;
        if (!end) return TRUE;
        piece = end + 1;
    }
}

BOOL GenericListToToolTypes() {
    delete[] TTE_Table;
    // The block starts out zeroed, so the table always ends in null: three entries take the first
    // three of five slots.
    TTE_Table = new (std::nothrow) STRPTR[Entries() + 2]();
    if (!TTE_Table) return FALSE;
    size_t i = 0;
    EachEntry([&](ToolTypeNode& e) { TTE_Table[i++] = e.tt_Text; });
    return TRUE;
}

BOOL TTE_Up(CONST_STRPTR editorText, ULONG line) {
    BufferToGenericList(editorText);
    if (line == 0 || line >= Entries()) return FALSE;
    Swap(line - 1, line);
    return GenericListToBuffer();
}

BOOL TTE_Down(CONST_STRPTR editorText, ULONG line) {
    BufferToGenericList(editorText);
    if (Entries() == 0 || line + 1 >= Entries()) return FALSE;
    Swap(line, line + 1);
    return GenericListToBuffer();
}

// An empty entry or one that starts with a semicolon gives FALSE. An entry with a bracket at one
// end only is left alone, yet the text is still rebuilt and the call succeeds.
BOOL TTE_Toggle(CONST_STRPTR editorText, ULONG line) {
    BufferToGenericList(editorText);
    if (line >= Entries()) return FALSE;
    ToolTypeNode& e = *Entry(line);
    const std::string text = e.tt_Text;
    if (text.empty() || text.front() == ';') return FALSE;
    if (Disabled(text)) Enable(e);
    else if (!OpensOrCloses(text)) Disable(e);
    return GenericListToBuffer();
}

BOOL TTE_EnableAll(CONST_STRPTR editorText) {
    BufferToGenericList(editorText);
    if (Entries() == 0) return FALSE;
    EachEntry([](ToolTypeNode& e) {
        if (Disabled(e.tt_Text)) Enable(e);
    });
    return GenericListToBuffer();
}

BOOL TTE_DisableAll(CONST_STRPTR editorText) {
    BufferToGenericList(editorText);
    if (Entries() == 0) return FALSE;
    EachEntry([](ToolTypeNode& e) {
        const std::string text = e.tt_Text;
        // Entries shorter than two characters stay as they are, so blank lines do not turn into
        // "()".
        if (text.size() >= 2 && !OpensOrCloses(text)) Disable(e);
    });
    return GenericListToBuffer();
}

// Clearing the pointers makes a second call harmless. The table goes before the list whose texts
// it points into.
void TTE_FreeForms() {
    delete[] TTE_ToolTypesBuffer;
    delete[] TTE_ToolTypesUndoBuffer;
    delete[] TTE_Table;
    TTE_ToolTypesBuffer = TTE_ToolTypesUndoBuffer = nullptr;
    TTE_Table = nullptr;
    if (ToolTypeEditorList) Vek_ClearGenericList(ToolTypeEditorList);
}

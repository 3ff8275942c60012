// The reader of the private clipboard unit on any bytes: the unit's file of
// a private tree holds them and is read as a paste reads it. What it takes
// is written back and must read back as as many records, each with its
// texts ended and its comment as long as it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fileops/clipboard.h"
#include "fuzz/private_tree.h"
#include "platform/dos/namespace.h"
#include "support/memory.h"

// The list a paste fills, owned by the program's lists elsewhere.
GenericList* ClipboardList = nullptr;

namespace {

const std::string& UnitFile() {
    static const std::string file = [] {
        FuzzPrivateHome();
        std::string ram;
        // The records live in the program's pool; opening the unit makes its drawer.
        if (!Vek_MemorySetup(3720, 93000) || !dos::AmigaToHostPath("RAM:", ram) || !CCP_OpenClipboard()) std::abort();
        CCP_CloseClipboard();
        return ram + "/Clipboards/" + std::to_string(ClipUnit);
    }();
    return file;
}

// The records read, each checked as the windows would show it.
LONG CheckedRecords() {
    LONG count = 0;
    for (auto* n = Vek_FirstGenericListNode(ClipboardList); n; n = Vek_NextGenericListNode(ClipboardList), ++count) {
        const auto* r = static_cast<const struct ClipboardNode*>(n);
        for (const char* text : {r->cl_Name, r->cl_Path, r->cl_TypeText, r->cl_IconName, r->cl_SizeText,
                                 r->cl_ProtectionText, r->cl_DateText})
            (void)std::strlen(text);
        if (r->cl_Comment && std::strlen(r->cl_Comment) > r->cl_CommentSize) std::abort();
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!std::ofstream(UnitFile(), std::ios::binary | std::ios::trunc)
             .write(reinterpret_cast<const char*>(data), std::streamsize(size)))
        std::abort();
    if (CCP_ReadWholeClipboard() != 0) return 0;
    const LONG read = CheckedRecords();
    ClipCount = read;
    const bool written = CCP_OpenClipboard() && CCP_WriteClipboard();
    CCP_CloseClipboard();
    if (!written || CCP_ReadWholeClipboard() != 0 || CheckedRecords() != read) std::abort();
    CCP_EmptyClipboardList();
    return 0;
}

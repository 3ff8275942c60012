// Stand-in for the clipboard's record list and the paste of records from
// memory: the records are kept by the stand-in, and the paste writes down
// each record as "action name path".
#include <memory>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/clipboard.h"
#include "fileops/paste.h"

struct ClipboardNode* ClipboardNode = nullptr;
LONG ClipCount = 0;

namespace {
std::vector<std::unique_ptr<struct ClipboardNode>> records;
}  // namespace

BOOL CCP_EmptyClipboardList() {
    records.clear();
    return TRUE;
}

struct ClipboardNode* CCP_NewClipboardNode() {
    records.push_back(std::make_unique<struct ClipboardNode>());
    return ClipboardNode = records.back().get();
}

void CCP_PasteList() {
    doubles::Record("CCP_PasteList");
    std::string written;
    for (const auto& r : records) written += std::to_string(r->cl_Action) + " " + r->cl_Name + " " + r->cl_Path + "\n";
    doubles::LastArguments()["CCP_PasteList"] = written;
}

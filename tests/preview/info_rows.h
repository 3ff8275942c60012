// The rows of a preview information list as "label=value" texts.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/lists.h"
#include "platform/gadgets/listbrowser.h"

// Copies columns 0 and 2 of each node, in list order; the list must not be null.
inline std::vector<std::string> InfoRowTexts(exec::List* list) {
    std::vector<std::string> rows;
    // The node without a successor is the end marker, not a row.
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        IPTR label = 0, value = 0;
        gadgets::GetListBrowserNodeAttrs(n, gadgets::LBNA_Column, 0, gadgets::LBNCA_Text, &label, gadgets::LBNA_Column,
                                         2, gadgets::LBNCA_Text, &value, utility::TAG_END);
        // A null text counts as empty, so Album without a value gives "Album=".
        rows.push_back(std::string(label ? reinterpret_cast<const char*>(label) : "") + "=" +
                       (value ? reinterpret_cast<const char*>(value) : ""));
    }
    return rows;
}

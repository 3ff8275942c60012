// Release of what one drawer record owns.
#include "listing/list_release.h"

#include "listing/shared_row_pictures.h"
#include "platform/exec/exec.h"
#include "window/window_services.h"

// The record itself, its path, name and key stay; cleared label pointers keep a repeated call from
// disposing them twice.
void FreeContentNode(struct ContentNode* record, BOOL freeComment) {
    if (!record) return;
    DropRowPicture(record->cn_Image);
    if (record->cn_Label1) intuition::DisposeObject(record->cn_Label1);
    record->cn_Label1 = nullptr;
    if (record->cn_Label2) intuition::DisposeObject(record->cn_Label2);
    record->cn_Label2 = nullptr;
    // A comment kept here still belongs to the record, and ReleaseContentNode frees it later.
    if (freeComment) {
        exec::FreeVec(record->cn_Comment);
        record->cn_Comment = nullptr;
        record->cn_CommentSize = 0;
    }
}

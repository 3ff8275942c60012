// The objects of one directory read a part at a time into new records at
// the tail of ContentList (and LinksList), so that a large drawer can be
// read between turns of the main loop.
#pragma once

#include <string>
#include <vector>

#include "listing/entry_facts.h"
#include "listing/leftovers.h"
#include "platform/dos/examine.h"
#include "platform/exec/types.h"
#include "support/paths.h"

class DirectoryRead {
  public:
    explicit DirectoryRead(BPTR lock);
    ~DirectoryRead();
    DirectoryRead(const DirectoryRead&) = delete;
    DirectoryRead& operator=(const DirectoryRead&) = delete;

    // Up to count more objects, of those read ahead; TRUE when the directory
    // has no more (or a record could not be had), after which its context
    // is released.
    bool ReadSome(ULONG count);
    // The last ReadSome stopped at entries still being read ahead.
    bool Waiting() const { return waiting_; }

  private:
    void End();

    char base_[VEK_PATH_SIZE];
    dos::DirContext* context_ = nullptr;
    DateTextCache dates_;
    DrawerLeftovers leftovers_;
    bool waiting_ = false;
};

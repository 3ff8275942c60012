// The one way a drawer's rows are made: the read, a part at a time, into
// lists of the build's own; the fill's start and the sort; the rows, a part
// at a time; then the adoption, which puts the new records and rows in the
// place of the shown ones in one short step. Until then the shown list stays
// whole and on show. ScanDrawer runs the steps at once; a large drawer shown
// for the user runs them between turns of the main loop.
#pragma once

#include <future>
#include <memory>
#include <vector>

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

class DirectoryRead;
struct ContentNode;
namespace sorting {
template <typename Record>
class TextOrder;
}
struct ContentRowSteps;

class DrawerBuild {
  public:
    // Reads CurrentPath, which ScanDrawer has checked, with the path's
    // flags as they are now.
    DrawerBuild();
    // What was not adopted, or was replaced, is freed.
    ~DrawerBuild();
    DrawerBuild(const DrawerBuild&) = delete;
    DrawerBuild& operator=(const DrawerBuild&) = delete;

    // One part of the work (a few milliseconds at most, but for the sort);
    // TRUE once the build is ready to be adopted.
    bool Step();
    // The entries the last step read, readied for the sort or the rows, or
    // made rows of: at most a step's share, whatever the drawer's size.
    ULONG EntriesOfLastStep() const { return stepEntries_; }
    // TRUE when the next step works through every record at once.
    bool NextStepIsLong() const;
    // The records, links and rows replace the shown ones (whose selected
    // and current entries the new ones take over), and the fill goes on.
    void Adopt();
    // CurrentPath and its flags are the build's drawer's (before its adoption).
    void EnterOwnPath();
    // A drawer's records and rows that the adoption replaced are the build's
    // to free, a part at a time (as many entries as a step, counted in
    // EntriesOfLastStep); TRUE once none are left.
    bool FreeSomeReplaced();
    // A build whose steps would wait for every type (the sort or the view
    // style shows them) cannot be spread over turns.
    static bool FitsInTurns();

    // The state the steps change, kept apart from the shown list's.
    struct Own {
        GenericList* records = nullptr;
        GenericList* links = nullptr;
        exec::List rows;
        struct ContentNode* cursor = nullptr;
        struct LinksNode* linkCursor = nullptr;
        UQUAD totalBytes = 0;
        UQUAD selectedBytes = 0;
        char totalText[15] = "";
        UWORD striping = 1;
        LONG filmstripOffset = -1;
        LONG pen = -1;
        LONG location = 0;
        LONG nameColumn = 1;
        // The drawer read, which the shown location names only from the adoption.
        char path[1024] = "";
        UWORD atFTPMount = 0;
        UWORD atWHDLoadRoot = 0;
    };

  private:
    enum class Stage { Locks, Read, Fill, FillRecords, Sort, SortRecords, SortOrder, SortRelink, RowsBegin, Rows, Ready };
    void StepStage();
    void Sort();
    bool SortOrdered();
    void Free();
    void TakeShownDrawer();

    Own own_;
    Stage stage_ = Stage::Locks;
    std::vector<BPTR> locks_;
    size_t nextLock_ = 0;
    ULONG stepEntries_ = 0;
    ULONG replacedRecordsFreed_ = 0;
    ULONG freedSinceTrim_ = 0;
    bool waitsForWatch_ = false;  // the read waits until the drawer is watched
    ULONG fillEntries_ = 0;  // records the fill looked at in the step
    ULONG sortEntries_ = 0;  // records the sort took or relinked in the step
    std::unique_ptr<DirectoryRead> read_;
    std::unique_ptr<ContentRowSteps> rows_;
    std::unique_ptr<sorting::TextOrder<struct ContentNode>> order_;
    std::future<void> ordering_;  // order_'s order, on a thread of its own; waited for before order_ goes
};

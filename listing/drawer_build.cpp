#include "listing/drawer_build.h"

#include <chrono>
#include <cstring>
#include <utility>

#include "browse/browse_services.h"
#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "listing/content_fill.h"
#include "listing/content_gadget.h"
#include "listing/content_row_parts.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/directory_read.h"
#include "listing/drawer_reading.h"
#include "listing/kept_entries.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "platform/dos/locks.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/listbrowser.h"
#include "preview/filmstrip_list.h"
#include "prefs/prefs_record.h"
#include "support/background_release.h"
#include "support/heap_trim.h"
#include "support/notify.h"
#include "support/paths.h"

namespace {

constexpr ULONG kEntriesAStep = 1024;  // a few milliseconds of reading or rows
constexpr ULONG kRowsOnShow = 200;     // more than any window shows at once
constexpr ULONG kTrimEvery = 65536;    // rows and records of a large drawer freed between trims
// A moment's wait for the drawer's watch, as for the order: the loop has
// nothing else to do for the drawer, and would otherwise turn without pause.
constexpr LONG kWatchWaitMs = 1;

// The steps work on the globals the read, the sort and the rows use; while a
// step runs those are the build's own, and the shown list's again after.
class InOwnState {
  public:
    explicit InOwnState(DrawerBuild::Own& own) : own_(own), shownRows_(lblist2) {
        lblist2 = &own_.rows;
        Swap();
    }
    ~InOwnState() {
        Swap();
        lblist2 = shownRows_;
    }
    InOwnState(const InOwnState&) = delete;
    InOwnState& operator=(const InOwnState&) = delete;

  private:
    void Swap() {
        std::swap(ContentList, own_.records);
        std::swap(LinksList, own_.links);
        std::swap(ContentNode, own_.cursor);
        std::swap(LinksNode, own_.linkCursor);
        std::swap(TotalBytes, own_.totalBytes);
        std::swap(SelectedBytes, own_.selectedBytes);
        std::swap(TotalBytesBuffer, own_.totalText);
        std::swap(StripingRow, own_.striping);
        std::swap(FilmstripOffset, own_.filmstripOffset);
        std::swap(FGColor, own_.pen);
        std::swap(LBLocation, own_.location);
        std::swap(DetailsNameColumnNum, own_.nameColumn);
        std::swap(CurrentPath, own_.path);
        std::swap(AtFTPMount, own_.atFTPMount);
        std::swap(AtWHDLoadGamesRootDrawer, own_.atWHDLoadRoot);
    }

    DrawerBuild::Own& own_;
    exec::List* shownRows_;
};

std::vector<BPTR>* gatheredLocks = nullptr;

BOOL GatherLock(BPTR lock) {
    if (BPTR copy = dos::DupLock(lock)) gatheredLocks->push_back(copy);
    return TRUE;
}

}  // namespace

DrawerBuild::DrawerBuild() {
    own_.records = Vek_CreateGenericList();
    own_.links = Vek_CreateGenericList();
    exec::NewList(&own_.rows);
    own_.location = LBL_CONTENT;
    std::memcpy(own_.path, CurrentPath, sizeof own_.path);
    own_.atFTPMount = AtFTPMount;
    own_.atWHDLoadRoot = AtWHDLoadGamesRootDrawer;
    // One fill at a time: the shown list's stops, the new one starts in the steps.
    StopContentFill();
}

DrawerBuild::~DrawerBuild() {
    Free();
    for (BPTR lock : locks_) dos::UnLock(lock);
    Vek_DeleteGenericList(own_.records);
    Vek_DeleteGenericList(own_.links);
}

bool DrawerBuild::FitsInTurns() { return !ContentSortWaitsForFill() && !ContentRowsNeedTypesFirst(); }

bool DrawerBuild::Step() {
    InOwnState own(own_);
    const LONG recordsBefore = Vek_GenericListCount(ContentList);
    const ULONG rowsBefore = rows_ ? rows_->made + rows_->looked : 0;
    fillEntries_ = 0;
    sortEntries_ = 0;
    StepStage();
    stepEntries_ = ULONG(Vek_GenericListCount(ContentList) - recordsBefore) +
                   (rows_ ? rows_->made + rows_->looked - rowsBefore : 0) + fillEntries_ + sortEntries_;
    return stage_ == Stage::Ready;
}

void DrawerBuild::StepStage() {
    switch (stage_) {
    case Stage::Locks:
        waitsForWatch_ = !Vek_NotifyInPlace(kWatchWaitMs);
        if (waitsForWatch_) break;
        ShowTotalBytes();  // "0 B" for a drawer that cannot be read
        gatheredLocks = &locks_;
        DoAllAssigns(CurrentPath, GatherLock);
        gatheredLocks = nullptr;
        stage_ = Stage::Read;
        break;
    case Stage::Read:
        if (nextLock_ == locks_.size()) {
            stage_ = Stage::Fill;
            break;
        }
        if (!read_) read_ = std::make_unique<DirectoryRead>(locks_[nextLock_]);
        if (read_->ReadSome(kEntriesAStep)) {
            read_.reset();
            ShowTotalBytes();
            ++nextLock_;
        }
        break;
    case Stage::Fill:
        // What the contents tell is read once the rows show; the fill looks
        // at the records a step's share at a time, before the sort moves them.
        if (!AtFTPMount) StartContentFill();
        stage_ = Stage::FillRecords;
        break;
    case Stage::FillRecords:
        if (TakeContentFillRecords(kEntriesAStep, &fillEntries_)) stage_ = Stage::Sort;
        break;
    case Stage::Sort: Sort(); break;
    case Stage::SortRecords:
        if (TakeContentTextOrderRecords(*order_, kEntriesAStep, &sortEntries_)) {
            ordering_ = std::async(std::launch::async, [order = order_.get()] { order->Order(); });
            stage_ = Stage::SortOrder;
        }
        break;
    case Stage::SortOrder:
        if (SortOrdered()) stage_ = Stage::SortRelink;
        break;
    case Stage::SortRelink:
        if (RelinkContentTextOrder(*order_, kEntriesAStep, &sortEntries_)) {
            order_.reset();
            stage_ = Stage::RowsBegin;
        }
        break;
    case Stage::RowsBegin:
        rows_ = std::make_unique<ContentRowSteps>();
        BeginContentRows(*rows_);
        stage_ = Stage::Rows;
        break;
    case Stage::Rows:
        if (BuildSomeContentRows(*rows_, kEntriesAStep)) stage_ = Stage::Ready;
        break;
    case Stage::Ready: break;
    }
}

// A large drawer's names are put in order on a thread of their own, while
// the loop goes on; the records are taken for it, and relinked after, a
// step's share at a time.
void DrawerBuild::Sort() {
    const WORD direction = WORD(Prefs->ContentSortDirection);
    stage_ = Stage::RowsBegin;
    if (Vek_GenericListCount(ContentList) <= LONG(kEntriesAStep)) {
        SortContentList(direction);
        return;
    }
    order_ = BeginContentTextOrder(direction);
    if (!order_) {
        SortContentList(direction);
        return;
    }
    stage_ = Stage::SortRecords;
}

bool DrawerBuild::SortOrdered() {
    // A moment's wait: the loop has nothing else to do for the drawer, and
    // would otherwise turn without pause until the order is there.
    if (ordering_.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) return false;
    ordering_.get();
    return true;
}

bool DrawerBuild::NextStepIsLong() const {
    // Waiting for the order, the watch or the entries read ahead ends a turn
    // too: nothing else can go on meanwhile.
    if (stage_ == Stage::SortOrder || waitsForWatch_ || (read_ && read_->Waiting())) return true;
    // A sort by a column other than the read's texts orders every record at once.
    return stage_ == Stage::Sort && Vek_GenericListCount(own_.records) > LONG(kEntriesAStep);
}

void DrawerBuild::Adopt() {
    while (!Step()) {
    }
    DropContentFillOf(ContentList);  // one the shown list started meanwhile
    const KeptEntries kept = KeepShownEntries();
    GenericList* records = own_.records;
    if (LBLocation == LBL_CONTENT && !Iconified) {
        TakeShownDrawer();
    } else {
        FreeContentList(TRUE);
        Vek_AppendGenericList(ContentList, own_.records);
        Vek_AppendGenericList(LinksList, own_.links);
        exec::AppendList(lblist2, &own_.rows);
    }
    MoveContentFill(records, ContentList);
    TotalBytes = own_.totalBytes;
    SelectedBytes = own_.selectedBytes;
    std::swap(TotalBytesBuffer, own_.totalText);
    StripingRow = own_.striping;
    FilmstripOffset = own_.filmstripOffset;
    FGColor = own_.pen;
    DetailsNameColumnNum = own_.nameColumn;
    if (DoReload == 0) LBTop = 0;
    DoReload = 0;
    LBLocation = LBL_CONTENT;
    ShowContentRows(*rows_);
    RestoreShownEntries(kept);
    RunContentFill(LBTop, kRowsOnShow);
}

void DrawerBuild::EnterOwnPath() {
    std::memcpy(CurrentPath, own_.path, sizeof CurrentPath);
    AtFTPMount = own_.atFTPMount;
    AtWHDLoadGamesRootDrawer = own_.atWHDLoadRoot;
}

// The shown drawer's records and rows change places with the build's; the
// build frees them in later turns.
void DrawerBuild::TakeShownDrawer() {
    if (ContentListShows(lblist2)) SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    ContentNode = nullptr;  // the kept current entry is found again among the new records
    auto swapRecords = [](GenericList* shown, GenericList* own) {
        GenericList* fresh = Vek_CreateGenericList();
        Vek_AppendGenericList(fresh, own);
        Vek_AppendGenericList(own, shown);
        Vek_AppendGenericList(shown, fresh);
        Vek_DeleteGenericList(fresh);
    };
    swapRecords(ContentList, own_.records);
    swapRecords(LinksList, own_.links);
    exec::List fresh;
    exec::NewList(&fresh);
    exec::AppendList(&fresh, &own_.rows);
    exec::AppendList(&own_.rows, lblist2);
    exec::AppendList(lblist2, &fresh);
    own_.location = LBL_CONTENT;
}

bool DrawerBuild::FreeSomeReplaced() {
    InOwnState own(own_);
    ULONG count = kEntriesAStep;
    // The rows first: their cells point into the records.
    for (; count && !exec::IsListEmpty(lblist2); --count) gadgets::FreeListBrowserNode(exec::RemHead(lblist2));
    for (; count && Vek_GenericListCount(ContentList) > 0; --count, ++replacedRecordsFreed_) {
        auto* r = reinterpret_cast<struct ContentNode*>(Vek_FirstGenericListNode(ContentList));
        FreeContentNode(r, TRUE);
        Vek_DeleteGenericListNode(ContentList, r);
    }
    stepEntries_ = kEntriesAStep - count;
    // The pages of a large drawer go back aside, the trim walks the whole
    // heap, and a part at a time: giving back a million entries' pages at
    // once held the heap, which every thread needs, for a tenth of a second.
    // A small drawer's are few, and a trim would walk it for them.
    freedSinceTrim_ += stepEntries_;
    if (!count) {
        if (freedSinceTrim_ >= kTrimEvery) {
            freedSinceTrim_ = 0;
            ReleaseInBackground(GiveFreeHeapBack);
        }
        return false;
    }
    Vek_ClearGenericList(LinksList);
    if (replacedRecordsFreed_ > kEntriesAStep) ReleaseInBackground(GiveFreeHeapBack);
    return true;
}

void DrawerBuild::Free() {
    InOwnState own(own_);
    // The records go only once the order being found on its thread no longer reads them.
    if (ordering_.valid()) ordering_.wait();
    // A relink left halfway holds only part of the records in the list.
    if (stage_ == Stage::SortRelink) RelinkContentTextOrder(*order_, ~ULONG(0), nullptr);
    read_.reset();
    DropContentFillOf(ContentList);  // a fill of the build's records ends before they go
    const bool many = Vek_GenericListCount(ContentList) > LONG(kEntriesAStep);
    FreeContentListObjects(TRUE);
    if (!exec::IsListEmpty(lblist2)) gadgets::FreeListBrowserList(lblist2);
    Vek_ClearGenericList(LinksList);
    Vek_ClearGenericList(ContentList);
    if (many) GiveFreeHeapBack();
}

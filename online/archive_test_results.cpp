/*
 * Counts the passed and failed archives and shows them in a requester with one row per archive.
 * TestArchiveReq fills a RequesterFrame with two label and number pairs and a list, then runs it.
 * Row names and row pictures are separate vectors matched by position, so both are built from
 * results in the same order.
 */
#include "online/archive_test_results.h"

#include "fileops/requester_frame.h"
#include "online/archive_messages.h"
#include "support/catalog.h"
#include "support/paths.h"

namespace {

// Counts up from 2, so ID_RESULTS is 6 and ID_OK is 7.
enum : LONG { ID_PASSED_LABEL = 2, ID_PASSED, ID_FAILED_LABEL, ID_FAILED, ID_RESULTS, ID_OK };
constexpr LONG MSG_OK = 26;

std::string localized(size_t count) {
    char text[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(text, LONG(count));
    return text;
}

}  // namespace

std::vector<LONG> ArchiveTestRowImages(const std::vector<ArchiveTestResult>& results) {
    std::vector<LONG> images;
    for (const ArchiveTestResult& r : results) images.push_back(r.passed ? IMG_REQ_LIST_OK : IMG_REQ_LIST_CANCEL);
    return images;
}

LONG TestArchiveReq(const std::vector<ArchiveTestResult>& results) {
    size_t passed = 0;
    // The failed count is the remainder: of 5 results with 3 passed, the requester shows 3 and 2.
    for (const ArchiveTestResult& r : results) passed += r.passed ? 1 : 0;
    RequesterFrame frame;
    frame.picture = IMG_REQ_ARCHIVE;
    frame.fields = {{FrameField::INFO, ID_PASSED_LABEL, 0, Vek_LocaleString(MSG_AR_PASSED)},
                    {FrameField::INFO, ID_PASSED, 0, localized(passed)},
                    {FrameField::INFO, ID_FAILED_LABEL, 0, Vek_LocaleString(MSG_AR_FAILED)},
                    {FrameField::INFO, ID_FAILED, 0, localized(results.size() - passed)},
                    {FrameField::LIST, ID_RESULTS}};
    // The fields are addressed by position, label and number sharing a row. A field inserted above
    // must move these indexes and the list's index 4 too.
    frame.fields[0].row = frame.fields[1].row = 1;
    frame.fields[2].row = frame.fields[3].row = 2;
    FrameField& list = frame.fields[4];
    for (const ArchiveTestResult& r : results) list.rows.push_back(r.name);
    list.rowImages = ArchiveTestRowImages(results);
    list.striped = true;
    frame.buttons = {{ID_OK, MSG_OK, FRAME_OK}};
    frame.returnButton = ID_OK;
    // A click on a row answers nothing: only OK and the keys close it.
    frame.onGadget = [](RequesterFrame& f, LONG id) { return f.ButtonResult(id); };
    const LONG answer = frame.Run();
    return answer == FRAME_OK ? 1 : 0;
}

// What the file requester shows and answers, apart from its widgets: the
// drawer as an Amiga path, its entries read through dos (so assigns, volumes
// and FTPMount paths read as everywhere else in the program), the volume
// list, Parent, the pattern, and the answer built from the fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/asl/asl_internal.h"
#include "platform/asl/drawer_read.h"

namespace asl::detail {

class FileRequesterModel {
public:
    // Starts on the volume list when asked, else in the initial drawer, else
    // the calling task's current drawer.
    explicit FileRequesterModel(const Settings& settings);

    const std::string& Drawer() const { return drawer_; }
    bool ShowsVolumes() const { return volumes_; }
    // The entries read so far, in order.
    const std::vector<RequesterEntry>& Entries() const { return shown_; }
    // Why the drawer could not be read (an IoErr); 0 when it was.
    LONG Error() const { return error_; }
    // A drawer is read aside: its entries arrive while it is read.
    bool Reading() const { return read_ != nullptr; }
    // Takes in the entries read since the last call; true when the rows or
    // the error changed.
    bool TakeArrived();
    // Waits until the drawer is read whole and takes all of it in.
    void FinishRead();
    const std::string& Pattern() const { return pattern_; }

    // Files then match the pattern (with DoPatterns); false, with the old
    // pattern kept, when it is malformed.
    bool SetPattern(const std::string& pattern);
    // Lists the drawer typed into the drawer field: an Amiga path, or a name
    // relative to the drawer shown ("Sub", "/"). The drawer keeps the name
    // typed, even when it cannot be read (then Error() says why).
    bool Enter(const std::string& path);
    // Goes into the row's drawer, volume or assign; false for a file.
    bool Open(size_t row);
    // The drawer above; at a volume's root the volume list.
    void Parent();
    void ShowVolumes();
    void Reread();

    // The drawer a text typed into the file field leads into ("Sub/", "Work:",
    // or an existing drawer when not saving); empty when it names a file.
    std::string DrawerTypedAsFile(const std::string& fileText) const;
    // The answer for the file field's text and the rows selected: false when
    // there is nothing to answer (the volume list with nothing chosen, a path
    // that is too long).
    bool Answer(const std::string& fileText, const std::vector<size_t>& selectedRows, FileChoice& out) const;

    // drawer joined with name as AddPart joins them; empty when too long.

private:
    void ListDrawer();
    void ListVolumes();
    void Filter();
    void Merge(std::vector<RequesterEntry>& arrived);
    bool Shows(const RequesterEntry& e) const;

    const Settings& settings_;
    std::string drawer_;
    bool volumes_ = false;
    LONG error_ = 0;
    std::string pattern_, parsed_;
    std::vector<RequesterEntry> all_, shown_;
    std::unique_ptr<DrawerRead> read_;
};

}  // namespace asl::detail

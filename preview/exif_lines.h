// Turns jhead's text output, line by line, into the rows of the EXIF list
// and the rotation the picture needs. jhead prints what it finds in the
// picture, so every line is outside input: lines and rows are bounded and a
// line can only ever give its own row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/types.h"

struct ExifRow {
    std::string label;      // a catalog text, empty for an unknown line
    std::string separator;  // ": ", or empty for the IPTC heading
    std::string value;
};

class ExifLineReader {
public:
    static constexpr size_t kLineBytes = 1024;  // a line or a caption, with its terminator
    static constexpr size_t kMaxRows = 2000;    // more rows than any picture has

    // shownName: what the "File name" row shows in place of the name jhead
    // was handed.
    explicit ExifLineReader(std::string shownName = {});

    // jhead's whole output: split into lines, each cut to kLineBytes - 1
    // bytes with the rest of a longer line passed over, then Finish.
    void Output(std::string_view text);
    // One line as read, with or without its line end.
    void Line(std::string_view text);
    // The end of the output: a caption still being gathered becomes a row.
    void Finish();

    const std::vector<ExifRow>& Rows() const { return rows_; }
    // The turn asked for by the orientation line (90, 180 or 270), 0 without one.
    ULONG Rotation() const { return rotation_; }
    // The rotation word as jhead wrote it (at most four characters), "0" without one.
    const char* RotationText() const { return rotationText_; }

private:
    void Handle(char* line);
    void ReadOrientation(const char* line);
    bool EndsCaption(const char* line) const;
    void AddRow(std::string label, std::string separator, std::string value, bool splitIptc);

    std::string shownName_;
    std::vector<ExifRow> rows_;
    ULONG rotation_ = 0;
    char rotationText_[5] = "0";
    bool iptcMode_ = false;
    bool gatheringCaption_ = false;
    char caption_[kLineBytes] = "";
};

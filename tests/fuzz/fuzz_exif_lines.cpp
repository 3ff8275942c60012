// The reader of the EXIF tool's text output, on any bytes, whole and line
// by line: rows and rotation stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "preview/exif_lines.h"

namespace {

void Check(const ExifLineReader& reader) {
    if (reader.Rows().size() > ExifLineReader::kMaxRows) std::abort();
    const ULONG turn = reader.Rotation();
    if (turn != 0 && turn != 90 && turn != 180 && turn != 270) std::abort();
    if (std::strlen(reader.RotationText()) > 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ExifLineReader whole("shown.jpg");
    whole.Output(text);
    Check(whole);
    ExifLineReader lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.Line(text.substr(start, end - start));
        start = end;
    }
    lines.Finish();
    Check(lines);
    return 0;
}

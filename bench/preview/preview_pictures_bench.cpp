// A preview picture read at the pane's size through the picture datatype, as
// the picture gadget reads it on a selection (file read, decode within the
// box, pixels out), side by side in one run with `djpeg -scale 1/8` of the
// same 6000 x 4000 JPEG; the same picture as a PNG within the box and whole;
// and a walk over 1,000 pictures with the slowest step reported.
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_machine.h"
#include "platform/datatypes/picture.h"

namespace fs = std::filesystem;

namespace {

constexpr IPTR kPaneBox = 400 << 16 | 300;
constexpr int kWalkPictures = 1000;

struct Pictures {
    std::string dir, jpeg, png;
    std::vector<std::string> walk;
};

// A photograph-like picture: gradients and shapes that differ per number.
QImage Photo(int w, int h, int n) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromHsv((n * 37) % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv((n * 91 + 120) % 360, 160, 90));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromHsv((n * 13 + i * 29) % 360, 180, 200));
        p.drawEllipse(QPoint((i * 211 + n * 17) % w, (i * 97 + n * 31) % h), w / 40 + i * 3, h / 40 + i * 2);
    }
    return image;
}

const Pictures& Files() {
    static const Pictures* made = [] {
        auto* p = new Pictures;
        char pattern[] = "/tmp/orvane-preview-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        p->dir = pattern;
        const QImage big = Photo(6000, 4000, 1);
        p->jpeg = p->dir + "/big.jpg";
        p->png = p->dir + "/big.png";
        if (!big.save(QString::fromStdString(p->jpeg), "JPEG", 90) || !big.save(QString::fromStdString(p->png)))
            std::abort();
        // One camera-sized picture; each copy differs in its trailing bytes,
        // which readers skip, so no cache can know one from another.
        const std::string first = p->dir + "/walk0.jpg";
        if (!Photo(1600, 1200, 2).save(QString::fromStdString(first), "JPEG", 85)) std::abort();
        std::ifstream in(first, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        for (int i = 0; i < kWalkPictures; ++i) {
            p->walk.push_back(p->dir + "/walk" + std::to_string(i) + ".jpg");
            std::ofstream(p->walk.back(), std::ios::binary) << bytes << std::string(size_t(i % 61), '\0');
        }
        std::atexit([] { fs::remove_all(Files().dir); });
        return p;
    }();
    return *made;
}

std::vector<uint8_t> Read(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file read and shown within `box` (0: whole); its pixels out as the
// gadget takes them. FALSE when it could not be read.
bool Show(const std::string& host, IPTR box) {
    const std::vector<uint8_t> data = Read(host);
    datatypes::Object* o = datatypes::NewDTObject(
        nullptr, datatypes::DTA_SourceType, datatypes::DTST_MEMORY, datatypes::DTA_GroupID, datatypes::GID_PICTURE,
        datatypes::DTA_SourceAddress, data.data(), datatypes::DTA_SourceSize, data.size(), datatypes::PDTA_DestMode,
        datatypes::PMODE_V43, datatypes::PDTA_DecodeWithin, box, utility::TAG_END);
    if (!o) return false;
    datatypes::BitMapHeader* bmh = nullptr;
    datatypes::GetDTAttrs(o, datatypes::PDTA_BitMapHeader, &bmh, utility::TAG_END);
    std::vector<uint32_t> pixels(size_t(bmh->bmh_Width) * bmh->bmh_Height);
    const IPTR ok = datatypes::DoDTMethod(o, nullptr, nullptr, datatypes::PDTM_READPIXELARRAY, pixels.data(),
                                          datatypes::PBPAFMT_ARGB, bmh->bmh_Width * 4u, 0, 0, bmh->bmh_Width,
                                          bmh->bmh_Height);
    datatypes::DisposeDTObject(o);
    return ok != 0;
}

void BM_Jpeg6000x4000WithinThePane(benchmark::State& state) {
    const std::string file = Files().jpeg;
    for (auto _ : state)
        if (!Show(file, kPaneBox)) state.SkipWithError("the JPEG could not be read");
}
BENCHMARK(BM_Jpeg6000x4000WithinThePane)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DjpegScaleOneEighth(benchmark::State& state) {
    const std::string file = Files().jpeg;
    for (auto _ : state)
        if (RunQuietly({"djpeg", "-scale", "1/8", "-outfile", "/dev/null", file}) != 0)
            state.SkipWithError("djpeg is not installed (libjpeg-turbo-progs)");
}
BENCHMARK(BM_DjpegScaleOneEighth)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Png6000x4000WithinThePane(benchmark::State& state) {
    const std::string file = Files().png;
    for (auto _ : state)
        if (!Show(file, kPaneBox)) state.SkipWithError("the PNG could not be read");
}
BENCHMARK(BM_Png6000x4000WithinThePane)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Png6000x4000Whole(benchmark::State& state) {
    const std::string file = Files().png;
    for (auto _ : state)
        if (!Show(file, 0)) state.SkipWithError("the PNG could not be read");
}
BENCHMARK(BM_Png6000x4000Whole)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of the walk per iteration, the 1,000 pictures in turn; the
// slowest step is what the window's input waits for at most.
void BM_WalkOverAThousandPictures(benchmark::State& state) {
    const std::vector<std::string>& walk = Files().walk;
    size_t next = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!Show(walk[next++ % walk.size()], kPaneBox)) state.SkipWithError("a picture could not be read");
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["slowest_step_ms"] = slowest;
}
BENCHMARK(BM_WalkOverAThousandPictures)->Iterations(kWalkPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

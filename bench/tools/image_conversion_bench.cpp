// Pictures converted from JPEG to PNG through the datatypes layer, side by
// side in one run with ImageMagick's `convert` on the same files when it is
// installed. The count is the first argument (10 when none; 100 for the full
// run), each picture 1920 x 1080. Not a test: run it with the
// run_bench_image_conversion target.

#include <QColor>
#include <QImage>
#include <QPainter>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_machine.h"
#include "support/datatype_services.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// ImageMagick's own binary by its Debian path: a `convert` found on PATH may
// be a stand-in script or GraphicsMagick, whose times mean nothing here.
constexpr const char* kImageMagick = "/usr/bin/convert-im6.q16";

// A photograph-like picture: gradients and shapes that differ per number.
void MakePicture(const std::string& host, int n) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, kWidth, kHeight);
    g.setColorAt(0, QColor::fromHsv((n * 37) % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv((n * 91 + 120) % 360, 160, 90));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((n * 13 + i * 29) % 360, 180, 200));
        p.drawEllipse(QPoint((i * 211 + n * 17) % kWidth, (i * 97 + n * 31) % kHeight), 40 + i * 3, 30 + i * 2);
    }
    p.end();
    if (!image.save(QString::fromStdString(host), "JPEG", 90)) std::abort();
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a host command with its output thrown away; FALSE when it failed.
bool Run(std::vector<std::string> args) { return RunQuietly(std::move(args)) == 0; }

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const BenchMachine machine = MakeBenchDrawers("imagebench", nullptr, nullptr, {"data/in", "data/ours", "data/theirs"});
    StartBenchNamespace(machine);
    const std::string data = machine.root + "/data";
    for (int i = 0; i < count; ++i) MakePicture(data + "/in/p" + std::to_string(i) + ".jpg", i);
    std::printf("%d JPEG pictures of %d x %d to PNG\n", count, kWidth, kHeight);

    int failed = 0;
    const double ours = Seconds([&] {
        for (int i = 0; i < count; ++i) {
            const std::string name = "p" + std::to_string(i);
            failed += Vek_ConvertImage(("data:in/" + name + ".jpg").c_str(), ("data:ours/" + name + ".png").c_str(),
                                       "png", FALSE, 0, 0, FALSE, 0) != 0;
        }
    });
    std::printf("%-24s %8.3f s%s\n", "datatypes layer", ours, failed ? "   (some failed)" : "");
    if (::access(kImageMagick, X_OK) != 0) {
        std::printf("%-24s not installed: no reference (Debian package imagemagick-6.q16)\n", kImageMagick);
    } else {
        int theirsFailed = 0;
        const double theirs = Seconds([&] {
            for (int i = 0; i < count; ++i) {
                const std::string name = "p" + std::to_string(i);
                theirsFailed += !Run({kImageMagick, data + "/in/" + name + ".jpg", data + "/theirs/" + name + ".png"});
            }
        });
        std::printf("%-24s %8.3f s%s   ratio %.2f (target at most 1.5)\n", "ImageMagick convert", theirs,
                    theirsFailed ? "   (some failed)" : "", theirs > 0 ? ours / theirs : 0);
    }
    fs::remove_all(machine.tmp);
    return failed ? 1 : 0;
}

// A file manager of the desktop, as far as a drop needs one: a window at
// 900,600 whose press starts a drag of the files named on the command line.
// It prints the action the drop ended with ("1" copy, "0" refused), once per drag.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>

namespace {

class DragSource : public QLabel {
  public:
    explicit DragSource(QList<QUrl> urls) : QLabel("drag me"), urls_(std::move(urls)) {}

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* data = new QMimeData;
        data->setUrls(urls_);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("%d\n", action == Qt::CopyAction ? 1 : 0);
        std::fflush(stdout);
    }

  private:
    QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i) urls.push_back(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
    DragSource source(urls);
    source.setWindowFlag(Qt::FramelessWindowHint);
    source.setGeometry(900, 600, 150, 80);
    source.show();
    std::puts("shown");
    std::fflush(stdout);
    return app.exec();
}

// What the libraries alone need for comparable work, so that the goals hold on any machine.

#include "Workbench.h"

#include "Core/Preferences.h"

#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QSaveFile>

namespace {

/// An element with its texts ready to be written.
struct Outline {
    explicit Outline(pugi::xml_node element) : name(element.name()), value(element.child_value()) {
        for (const pugi::xml_node child : element) {
            if (child.type() == pugi::node_element)
                children.emplace_back(child);
        }
    }

    void Build(pugi::xml_node parent) const {
        const pugi::xml_node element = parent.append_child(name);
        if (*value != '\0')
            element.text().set(value);
        for (const Outline& child : children)
            child.Build(element);
    }

    const char* name;
    const char* value;
    std::vector<Outline> children;
};

struct StringWriter : pugi::xml_writer {
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }

    std::string text;
};

std::string Printed(const Outline& outline) {
    pugi::xml_document document;
    outline.Build(document);
    StringWriter writer;
    document.document_element().print(writer, "  ");
    return std::move(writer.text);
}

/// pugixml building and printing the very file that `Save` writes.
void XmlFloor(benchmark::State& state) {
    const QByteArray file = Workbench(state).SavedFile();
    pugi::xml_document source;
    source.load_buffer(file.data(), file.size());
    const Outline outline(source.document_element());

    for ([[maybe_unused]] const auto round : state)
        Workbench::Require(std::ssize(Printed(outline)) == file.size(), "the same file is printed");
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}

/// The same, then written beside the scene as every safe save must: a new file, flushed, put in place.
void WriteFloor(benchmark::State& state) {
    const Workbench bench(state);
    const QByteArray file = bench.SavedFile();
    pugi::xml_document source;
    source.load_buffer(file.data(), file.size());
    const Outline outline(source.document_element());
    const QString path = bench.Doc().preferences->ResolveCurrentFilename() + ".floor";

    for ([[maybe_unused]] const auto round : state) {
        const std::string text = Printed(outline);
        QSaveFile output(path);
        const bool written = output.open(QIODevice::WriteOnly) &&
                             output.write(text.data(), std::ssize(text)) == std::ssize(text) &&
                             output.flush() && output.commit();
        Workbench::Require(written, "the file is written");
    }
    Workbench::Require(QFileInfo(path).size() == file.size(), "the same file is written");
}

QPixmap Disc(int side) {
    QPixmap disc(side, side);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::darkCyan);
    painter.drawEllipse(disc.rect().adjusted(1, 1, -1, -1));
    return disc;
}

/// A stock scene graph repainting that many turned, smoothed pictures.
void SceneGraphPeer(benchmark::State& state) {
    constexpr int side = 48;
    QImage screen(Workbench::stageSize, QImage::Format_RGB32);
    QGraphicsScene scene(screen.rect());
    scene.setBackgroundBrush(Qt::white);
    const QPixmap disc = Disc(side);
    QRandomGenerator random(1);
    for (int i = 0; i < state.range(0); ++i) {
        QGraphicsPixmapItem* item = scene.addPixmap(disc);
        item->setTransformationMode(Qt::SmoothTransformation);
        item->setTransformOriginPoint(disc.rect().center());
        item->setPos(random.bounded(screen.width() - side), random.bounded(screen.height() - side));
        item->setRotation(random.bounded(360.0));
    }

    for ([[maybe_unused]] const auto round : state) {
        QPainter painter(&screen);
        scene.render(&painter);
    }
}

} // namespace

BENCHMARK(XmlFloor)->Arg(Workbench::largeScene)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFloor)->Arg(Workbench::largeScene)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneGraphPeer)->Arg(Workbench::largeScene)->Unit(benchmark::kMillisecond);

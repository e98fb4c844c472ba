#include "Canvas/Canvas.h"

#include "Canvas/ObjectFactory.h"
#include "Canvas/ObjectIndex.h"
#include "Core/Document.h"
#include "Core/Logging.h"
#include "Objects/CanvasObject.h"
#include "Platform/XmlSpool.h"
#include "Toolbox/GUID.h"

#include <ranges>
#include <span>
#include <unordered_map>

namespace {

struct LayerSwitch {
    const char* name;
    Layer& layer;
};

/// The layers whose switches a scene file holds, in the file's order.
std::array<LayerSwitch, 10> LayerSwitches(const Canvas& canvas) {
    return {{
        {"cameraLayer", canvas.cameraLayer},
        {"trackLayer", canvas.trackLayer},
        {"lightingLayer", canvas.lightingLayer},
        {"characterLayer", canvas.characterLayer},
        {"linesLayer", canvas.linesLayer},
        {"walkLayer", canvas.walkLayer},
        {"captionLayer", canvas.captionLayer},
        {"setLayer", canvas.setLayer},
        {"propLayer", canvas.propLayer},
        {"storyboardLayer", canvas.storyboardLayer},
    }};
}

struct Transparency {
    const char* name;
    double Canvas::*value;
};

constexpr std::array<Transparency, 3> transparencies{{
    {"backgroundLayerTransparency", &Canvas::backgroundLayerTransparency},
    {"disabledLayerTransparency", &Canvas::disabledLayerTransparency},
    {"shotDescriptionsTransparency", &Canvas::shotDescriptionsTransparency},
}};

/// Keeps a value that repeated steps of 0.2 left just below zero from being written as "-0.0".
constexpr double transparencyBias = 0.01;

long Tenths(double opacity) {
    return std::lround(opacity * 10);
}

double ToOneDecimal(double opacity) {
    return static_cast<double>(Tenths(opacity)) / 10;
}

/// A picture fades faster than its setting says, so that the diagram stays readable over it.
double BackgroundOpacity(double setting) {
    switch (Tenths(setting)) {
    case 2: return 0.1;
    case 4: return 0.2;
    case 6: return 0.4;
    case 8: return 0.7;
    default: return ToOneDecimal(setting);
    }
}

} // namespace

int Canvas::WrapAsXML(XmlNode parent, XmlSpool* spool) {
    theDoc.Trace();
    XmlNode element = parent.AddChild("Canvas");
    std::vector<const CanvasObject*> written;
    for (const CanvasObject* object : AllObjects()) {
        if (!object->proxyObject)
            written.push_back(object);
    }
    if (spool) {
        // The spool prints on all cores, where nothing may change. Ids are made when first asked for, so an
        // object that lacks some is only looked at there, and printed once they are made on this thread.
        spool->Append(
            element, written.size(),
            [&written](std::size_t index, XmlNode list) {
                if (!written[index]->HasWrittenIDs())
                    return false;
                written[index]->WrapAsXML(list);
                return true;
            },
            [&written, this](std::span<const std::size_t> indices) {
                std::size_t missing = 0;
                for (const std::size_t index : indices)
                    missing += written[index]->MissingWrittenIDs();
                theDoc.guid->MakeAhead(missing);
                for (const std::size_t index : indices)
                    written[index]->MakeWrittenIDs();
            });
    } else {
        for (const CanvasObject* object : written)
            object->WrapAsXML(element);
    }
    return static_cast<int>(written.size());
}

int Canvas::UnwrapXML(XmlNode canvasElement, bool restack) {
    theDoc.Trace();
    std::unordered_map<Layer*, Objects> stacks;
    Objects read;
    int newcomers = 0;
    for (const XmlNode element : canvasElement.Children()) {
        if (CanvasObject* object = UnwrapObject(element, newcomers)) {
            stacks[&GetCorrectLayer(*object)].push_back(object);
            read.push_back(object);
        }
    }
    // An object that comes back was added on top, where a wall would cover its doors.
    for (const auto& [layer, order] : stacks) {
        if (restack)
            layer->Restack(order);
    }
    // The objects that a restore of only the changed ones left alone are drawn as they stand, but for the
    // selection, whose glow may have been drawn in another mode of the timeline.
    if (restack) {
        DrawEverything();
    } else {
        for (CanvasObject* object : GetSelected())
            read.push_back(object);
        DrawWithDependents(read);
    }
    return newcomers;
}

CanvasObject* Canvas::UnwrapObject(XmlNode element, int& newcomers) {
    const std::optional<QString> id = element.Text("uniqueID");
    CanvasObject* object = FindObjectByUniqueID(id.value_or(QString()));
    if (!object) {
        ++newcomers;
        if (const auto kind = ObjectKindFromName(element.Name()))
            object = CreateObject(theDoc, *kind);
    }

    if (object) {
        object->UnwrapXML(element, id);
    } else {
        const QString name = QString::fromUtf8(element.Name().data(), std::ssize(element.Name()));
        theDoc.logging->LogError(QString("Error: \"%1\" Not Configured!").arg(name));
    }
    return object;
}

void Canvas::UntouchAllCanvasObjects() {
    theDoc.Trace();
    for (CanvasObject* object : AllObjects())
        object->touched = false;
}

void Canvas::DeleteAllUntouchedObjects() {
    theDoc.Trace();
    const Objects objects = AllObjects();
    for (CanvasObject* object : objects | std::views::reverse) {
        if (object->touched)
            continue;
        // A path whose segments are being selected takes its prompt along.
        object->SetSelected(false);
        object->RemoveFromParent();
    }
}

void Canvas::DeleteAllContent() {
    theDoc.Trace();
    // Nothing is left to strike from it object by object.
    index->RemoveAll();
    for (Layer* layer : layers) {
        for (CanvasObject* object : layer->Objects())
            object->ClearBitmapCache();
        layer->RemoveAllChildren();
        layer->visibilitySetting = true;
    }
    disabledLayerTransparency = defaultDisabledLayerTransparency;
    backgroundLayerTransparency = 1;
    shotDescriptionsTransparency = 1;
    selectedObject = nullptr;
    currentSnapHighlight = nullptr;
    affectedObjects.clear();
}

void Canvas::WrapLayerStatesAsXML(XmlNode element) const {
    for (const auto& [name, layer] : LayerSwitches(*this))
        element.Add(name, layer.visibilitySetting);
    for (const auto& [name, value] : transparencies)
        element.Add(name, QString::number(this->*value + transparencyBias, 'f', 1));
}

void Canvas::UnwrapLayerStates(XmlNode element) {
    theDoc.Trace();
    for (const auto& [name, layer] : LayerSwitches(*this))
        layer.visibilitySetting = element.Text(name) != "false";
    for (const auto& [name, value] : transparencies)
        this->*value = std::clamp(element.Number(name).value_or(this->*value), 0.0, 1.0);
    UpdateAllLayerVisibilities();
}

void Canvas::ApplyLayerVisibility(Layer& layer) {
    layer.SetAlpha(LayerOpacity(layer));
}

double Canvas::LayerOpacity(const Layer& layer) const {
    if (&layer == &backgroundLayer) {
        const bool isSelected = layer.ChildCount() > 0 && layer.ObjectAt(0).IsSelected();
        return isSelected ? 1 : BackgroundOpacity(backgroundLayerTransparency);
    }
    if (&layer == &shotVersionLayer)
        return ToOneDecimal(shotDescriptionsTransparency);
    return layer.visibilitySetting ? 1 : ToOneDecimal(disabledLayerTransparency);
}

void Canvas::UpdateAllLayerVisibilities() {
    for (Layer* layer : layers)
        ApplyLayerVisibility(*layer);
}

void Canvas::ResetAllLayerVisibilities() {
    for (Layer* layer : layers)
        layer->visibilitySetting = true;
    UpdateAllLayerVisibilities();
}

void Canvas::RecallPicturesByLayer(const Layer& layer) {
    for (CanvasObject* object : layer.Objects())
        object->RecallPicture();
}

void Canvas::RecallAllPictures() {
    theDoc.Trace();
    for (const Layer* layer : {&storyboardLayer, &propLayer, &backgroundLayer})
        RecallPicturesByLayer(*layer);
}

QStringList Canvas::GetPictureUniqueIDsByLayer(const Layer& layer) const {
    QStringList ids;
    for (const CanvasObject* object : layer.Objects()) {
        if (const auto id = object->PictureUniqueID())
            ids.append(*id);
    }
    return ids;
}

QStringList Canvas::GetAllPictureUniqueIDs() const {
    return GetPictureUniqueIDsByLayer(storyboardLayer) + GetPictureUniqueIDsByLayer(propLayer) +
           GetPictureUniqueIDsByLayer(backgroundLayer);
}

#pragma once

#include "canvas/Diagram.h"
#include "objects/IsAt.h"

/// A diagram that is built up and worked by hand.
class Staging : public Diagram {
protected:
    template <class T>
    T& The(const QString& id) const {
        return dynamic_cast<T&>(Object(id));
    }
    QString NewestID(const char* kind) const {
        return ObjectsOfKind(kind).at(ObjectsOfKind(kind).size() - 1)->UniqueID();
    }
    QPointF PositionOf(const QString& id) const { return Object(id).Position(); }

    /// Puts an object on the diagram as one undo step, and gives its id.
    template <class T>
    QString Put(const std::function<void(T&)>& prepare) {
        QString id;
        Do([&] {
            T& object = Create<T>(Doc());
            prepare(object);
            object.AddSelfToCorrectLayer();
            object.UpdateVisibility();
            object.DrawGraphics();
            Doc().undo->SaveState();
            id = object.UniqueID();
        });
        return id;
    }

    template <class Path>
    QString PutPath(const std::vector<QPointF>& points) {
        return Put<Path>([&](Path& path) {
            for (const QPointF point : points)
                path.AddControlPoint(point);
        });
    }

    /// Selects an object and drags its centre to a canvas point.
    void DragTo(const QString& id, QPointF point) {
        Select(id);
        const QPointF grip = PointOn(id);
        Drag(grip, grip + OnStage(point) - OnStage(PositionOf(id)));
    }

    /// Selects what lies at a canvas point, then opens its menu there.
    void OpenMenuAt(QPointF point) {
        Do([&] { Doc().canvas->DeselectAll(); });
        TapCanvas(point);
        TapCanvas(point);
    }

    void CloseMenu() {
        Do([&] { Doc().CloseDialog(); });
        Settle();
    }

    /// Saves the scene, lets `tamper` at its `Canvas` element, and opens the result.
    void Reload(const std::function<void(XmlNode)>& tamper = {}) {
        const XmlDocument file("PlotvaneDocument");
        Do([&] { Doc().WrapDocumentAsXML(file.Root()); });
        if (tamper)
            tamper(file.Root().Child("CurrentSnapshot").Child("Canvas"));
        ASSERT_EQ(OpenScene(file.Root().Print()), LoadResult::Loaded);
        ResetView();
    }
};

/*
 * Builds small scenes as XML text and loads them into a running editor for the canvas tests. The
 * Xml helpers nest strings from the inside out, and Arrange parses the result, swaps it in for the
 * canvas content and restarts the undo history, so that a test counts its own undo states from
 * there. Tests then refer to objects by the uniqueID they gave them. A test that measures stage
 * points relies on ResetView, which SetUp and Arrange both call last.
 */
#pragma once

#include "Canvas/Canvas.h"
#include "Core/UndoSystem.h"
#include "Objects/CanvasObject.h"
#include "SubObjects/Rotator.h"
#include "support/Editor.h"

#include <numbers>

inline constexpr double pi = std::numbers::pi;

// The tolerance is a distance, so errors in x and y add up: 0.008 off in both is 0.0113 away and
// fails.
MATCHER_P(IsNear, point, "") {
    return QLineF(arg, point).length() < 0.01;
}

/// Elements of a scene file, with no more in them than a test needs.
namespace Xml {

// The value goes in unescaped, which lets fields nest, so plain text with an angle bracket or
// ampersand in it would break the scene.
inline QString Field(const QString& name, const QString& value) {
    return QString("<%1>%2</%1>").arg(name, value);
}

// Seventeen digits carry a double through text unchanged, whereas the coordinates below keep the
// six digits that QString::number gives by default.
inline QString Turn(const QString& handleClass, double angle) {
    return Field(handleClass, Field("angle", QString::number(angle, 'g', 17)));
}

inline QString Thing(const QString& kind, const QString& id, QPointF at, const QString& more = {}) {
    return Field(kind, Field("uniqueID", id) + Field("x", QString::number(at.x())) +
                           Field("y", QString::number(at.y())) + more);
}

inline QString Actor(const QString& id, QPointF at, const QString& more = {}) {
    return Thing("Character", id, at, more + Field("SubObjects", Turn("RotatorCharacter", 0)));
}

inline QString Cam(const QString& id, QPointF at, const QString& more = {}) {
    return Thing("Camera", id, at, more + Field("SubObjects", Turn("RotatorCamera", 0)));
}

/// A prop, light or set piece.
inline QString Piece(const QString& kind, const QString& id, const QString& key, QPointF at,
                     const QString& more = {}) {
    const QString turn = Turn(kind == "GenericSet" ? "RotatorNoMenu" : "RotatorObject", 0);
    return Thing(kind, id, at, Field("objectKey", key) + more + Field("SubObjects", turn));
}

inline QString Note(const QString& id, QPointF at, const QString& owner = {}) {
    return Thing("Caption", id, at, Field("userText", "Note") + Field("attachObjectID", owner));
}

inline QString Path(const QString& kind, const QString& id, QLineF line, const QString& from = {},
                    const QString& to = {}) {
    QString points;
    for (const QPointF point : {line.p1(), line.p2()})
        points +=
            Field("Point", Field("x", QString::number(point.x())) + Field("y", QString::number(point.y())));
    // The object itself stands at the origin, and the line's ends become its two points.
    return Thing(kind, id, {},
                 Field("fromConstraints", from) + Field("toConstraints", to) + Field("Points", points));
}

inline QString OnPages(const QString& pages) {
    return Field("onPagesComma", pages);
}

} // namespace Xml

/// The editor at zoom 1, with the origin in the middle of the stage.
class Diagram : public Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        ResetView();
    }

    Canvas& TheCanvas() const { return *Doc().canvas; }
    int UndoStates() const { return Doc().undo->StateCount(); }
    double AngleOf(const QString& id) const { return Object(id).GetSpecificAngle(0); }
    QPointF TurnHandleOf(const QString& id, int turn = 0) const {
        return Object(id).GetRotators().at(turn)->LocalToGlobal({});
    }

    /// Replaces the diagram by these elements, and starts the history there.
    void Arrange(const QStringList& elements) {
        Do([&] {
            // Parsed before anything is deleted. The undo reset comes last, so that the loading
            // leaves no state of its own to undo.
            const auto scene = XmlDocument::Parse(Xml::Field("Canvas", elements.join("")).toUtf8());
            TheCanvas().DeleteAllContent();
            Doc().ResetPostLoad();
            TheCanvas().UnwrapXML(scene.value().Root());
            TheCanvas().RecallAllPictures();
            Doc().RunPostLoad();
            Doc().undo->ResetUndo();
        });
        ResetView();
    }

    /// Adds an object through the "Stage" menu.
    void AddAt(QPointF canvasPoint, const QString& row, const QString& cell) {
        HoldCanvas(canvasPoint);
        Choose(row);
        Choose(cell);
    }

    static QStringList IDs(const Canvas::Objects& objects) {
        QStringList ids;
        for (const CanvasObject* object : objects)
            ids << object->UniqueID();
        return ids;
    }
    QStringList Selection() const { return IDs(TheCanvas().GetSelected()); }
};

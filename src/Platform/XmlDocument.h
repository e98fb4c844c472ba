#pragma once

#include "Platform/XmlNode.h"

#include <memory>

/// Owns a tree of XML elements. Moving it keeps its nodes valid.
class XmlDocument {
public:
    /// A document without a root.
    XmlDocument();
    explicit XmlDocument(const char* rootName);

    /// No value when the text is not well-formed; `error` then says why. The tree is made in the text's own
    /// memory, which a text handed over with `std::move` spares a copy.
    static std::optional<XmlDocument> Parse(QByteArray utf8, QString* error = nullptr);
    static XmlDocument CopyOf(XmlNode element);

    XmlNode Root() const { return XmlNode(document->document_element()); }

private:
    std::unique_ptr<pugi::xml_document> document;
    /// What a parsed tree's names and values point into.
    QByteArray text;
};

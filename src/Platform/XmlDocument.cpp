#include "Platform/XmlDocument.h"

XmlDocument::XmlDocument() : document(std::make_unique<pugi::xml_document>()) {}

XmlDocument::XmlDocument(const char* rootName) : XmlDocument() {
    document->append_child(rootName);
}

std::optional<XmlDocument> XmlDocument::Parse(QByteArray utf8, QString* error) {
    // Values keep their carriage returns, and a value of nothing but blanks is still a value. A value is kept
    // in its element rather than in a node of its own, which spares a node for nearly every element.
    constexpr unsigned options =
        (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
    XmlDocument result;
    result.text = std::move(utf8);
    const auto outcome = result.document->load_buffer_inplace(result.text.data(), result.text.size(), options,
                                                              pugi::encoding_utf8);
    if (outcome)
        return result;
    if (error)
        *error = QString::fromUtf8(outcome.description());
    return std::nullopt;
}

XmlDocument XmlDocument::CopyOf(XmlNode element) {
    XmlDocument result;
    XmlNode(*result.document).AddCopy(element);
    return result;
}

#pragma once
// A document from the bytes of a file, and the bytes of a document for its file.

#include "doc/document.h"
#include "encoding/encode.h"

#include <string>

namespace tovrin::doc {

// Detects the encoding and line ending and builds a clean document (untitled number 0)
// from the bytes, which it takes over.
Document decode_document(std::string bytes);

// The bytes of the document's file, stretch by stretch, over the rope's chunks as they are
// now: the document must not change while they are read.
encoding::EncodedBytes document_bytes(const Document& document);

// The same bytes in one string.
std::string encode_document(const Document& document);

} // namespace tovrin::doc

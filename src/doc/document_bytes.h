#pragma once
// A document from the bytes of a file, and the bytes of a document for its file.

#include "doc/document.h"

#include <string>

namespace tovrin {

// Detects the encoding and line ending and builds a clean document (untitled number 0)
// from the bytes, which it takes over.
Document decode_document(std::string bytes);

// The whole text in the document's encoding and line ending, encoded from the rope's chunks
// into one buffer allocated once.
std::string encode_document(const Document& document);

} // namespace tovrin

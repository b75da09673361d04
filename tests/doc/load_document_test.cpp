/*
 * Checks the way between bytes and a Document: decoding finds the encoding and line break style,
 * and encoding writes the text back in them. The fixture puts real files into a scratch folder for
 * load_document, while the DocumentBytes tests convert in memory.
 */
#include "../support/scratch_folder.h"
#include "doc/document_bytes.h"
#include "doc/load_document.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tovrin::doc {
namespace {

using namespace std::string_literals;

class LoadDocument : public testing::Test {
protected:
    // Binary mode keeps CR LF as given on Windows. The temporary stream closes at the end of its
    // statement, so the bytes are written before the path is used.
    std::filesystem::path write(const char* name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    test_support::ScratchFolder scratch{"tovrin-doc-test"};
    // Refers into scratch, which must therefore be declared first.
    const std::filesystem::path& folder = scratch.path();
};

TEST_F(LoadDocument, DecodesTheFileAndBindsIt) {
    // The s suffix keeps the zero bytes. The final 3D D8 is the unit D83D, a high surrogate with
    // no partner, hence U+FFFD and invalid_bytes.
    const auto path = write("utf16.txt", "\xFF\xFE"
                                         "a\0\r\0\n\0\x3D\xD8"s);
    const auto loaded = load_document(path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->text().to_string(), "a\n\uFFFD");
    EXPECT_EQ(loaded->encoding, encoding::Encoding::Utf16Le);
    EXPECT_EQ(loaded->eol, encoding::Eol::Crlf);
    EXPECT_TRUE(loaded->invalid_bytes);
    EXPECT_EQ(loaded->path, path);
    EXPECT_EQ(loaded->untitled_no, 0u);
    EXPECT_EQ(loaded->file_time, platform::last_write_time(path));
    EXPECT_TRUE(loaded->file_time);
    EXPECT_FALSE(loaded->is_dirty());
    EXPECT_TRUE(loaded->undo_stack().empty());
    EXPECT_TRUE(loaded->check_invariant());
}

TEST_F(LoadDocument, ReadFailureGivesTheSystemMessage) {
    const auto missing = folder / "missing.txt";
    const auto loaded = load_document(missing);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), platform::read_file(missing).error());
    EXPECT_FALSE(loaded.error().empty());
}

TEST(DocumentBytes, SavingUnchangedGivesTheSameBytes) {
    // The first sample is a byte order mark alone, which must survive although the text is empty.
    for (const std::string& bytes :
         {"\xFF\xFE"s, "caf\xE9\r\nna\xEFve\r\n"s, "\xEF\xBB\xBFline\rline\r"s,
          "\xFE\xFF\0a\0\n\xD8\x3D\xDE\x00"s, "plain\nunix\n"s}) {
        const Document document = decode_document(bytes);
        EXPECT_TRUE(document.check_invariant()) << "no CR is left in the text";
        EXPECT_EQ(encode_document(document), bytes) << testing::PrintToString(bytes);
    }
}

TEST(DocumentBytes, EditedTextIsSavedInTheDocumentStyle) {
    Document doc = decode_document("one\r\ntwo\r\n");
    doc.replace(doc.text().char_count(), doc.text().char_count(), "\u20AC\n", EditKind::Other);
    EXPECT_TRUE(doc.check_invariant());
    // Changing the field is enough to save in another encoding: the euro sign becomes the byte 80,
    // and the added LF is written as CR LF.
    doc.encoding = encoding::Encoding::Ansi;
    EXPECT_EQ(encode_document(doc), "one\r\ntwo\r\n\x80\r\n");
}

} // namespace
} // namespace tovrin::doc

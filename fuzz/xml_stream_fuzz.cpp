// The parts of a workbook as the workbook reader reads them, one tag or text
// at a time, whatever the bytes hold (the workbook_import target reaches them
// only through an archive whose checksums must match): every start tag is
// closed by one end tag at its depth, a text stays within the limit asked,
// and once the reading ends or fails it stays so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/exchange/xml_stream.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tessera::XmlStream;
    XmlStream xml(tessera::fuzzing::asText(data, size));
    std::size_t open = 0;
    for (;;) {
        const XmlStream::Token token = xml.next();
        if (token == XmlStream::Token::StartTag) {
            if (xml.depth() != ++open) std::abort();
            for (const char* name : {"r", "t", "s", "Id", "Target", "name"}) (void)xml.attribute(name);
        } else if (token == XmlStream::Token::EndTag) {
            if (open == 0 || xml.depth() != open--) std::abort();
        } else if (token == XmlStream::Token::Text) {
            if (open == 0 || xml.depth() != open) std::abort();
            std::string text;
            const std::size_t limit = size % 64;
            if (!xml.appendText(text, limit) && text.size() > limit) std::abort();
            if (text.size() > limit) std::abort();
        } else {
            if (token == XmlStream::Token::End && open != 0) std::abort();
            if (token == XmlStream::Token::Failed && xml.problem().empty()) std::abort();
            if (xml.next() != token) std::abort();
            return 0;
        }
    }
}

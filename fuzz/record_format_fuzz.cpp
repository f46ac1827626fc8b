// The record format itself, on any text: what parses is written and parsed
// again alike, value by value, line by line and as a whole; a line read
// alone reads as it does inside a file.
#include <cstddef>
#include <cstdint>

#include "promises.h"
#include "state/record_format.h"

using namespace kestrava;
using namespace kestrava::fuzz;

namespace {

bool sameLine(const RecordLine& a, const RecordLine& b) {
    // Compared before indexing, since the loop runs to the size of a and would read past the end
    // of a shorter b.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameValue(a[i], b[i])) return false;
    return true;
}

bool sameLines(const std::vector<RecordLine>& a, const std::vector<RecordLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameLine(a[i], b[i])) return false;
    return true;
}

// Alike here means as sameValue has it: a number may lose what lies beyond 15 significant digits
// and still pass.
void checkValue(const RecordValue& value) {
    const std::string written = writeValue(value);
    const auto back = parseValue(written);
    if (!back) fail("a value written as [" + written + "] cannot be read: " + back.error());
    if (!sameValue(value, *back)) fail("the value " + show(value) + " came back as " + show(*back));
}

void checkLine(const RecordLine& line) {
    // Each value goes through on its own first, so a failure names the value rather than the whole
    // line.
    for (const RecordValue& value : line) checkValue(value);
    const std::string written = writeLine(line);
    const auto back = parseLine(written);
    if (!back) fail("a line written as [" + written + "] cannot be read: " + back.error());
    if (!sameLine(line, *back)) fail("the line [" + written + "] came back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = parseRecord(text);
    // Without a line break the text can be at most one line, so both parsers must agree on it.
    if (text.find_first_of("\r\n") == std::string_view::npos) {
        const auto line = parseLine(text);
        require(static_cast<bool>(line) == static_cast<bool>(lines), "a line reads alone as it does in a file");
        // The single line is wrapped as a record: if 1,2 reads as one line of two values, the file
        // must hold exactly that one line. Empty text is held only to the same success or refusal.
        if (line && !text.empty()) require(sameLines({*line}, *lines), "a line reads alone as it does in a file");
    }
    if (!lines) {
        // Refusing is a proper outcome for arbitrary bytes, as long as a reason comes with it.
        require(!lines.error().empty(), "a refused record says why");
        tell("refused: " + lines.error());
        return 0;
    }
    tell("read");
    for (const RecordLine& line : *lines) checkLine(line);
    // The lines have passed one by one, so what this adds is how they are joined and split again.
    const std::string written = writeRecord(*lines);
    const auto back = parseRecord(written);
    if (!back) fail("a record written as [" + written + "] cannot be read: " + back.error());
    require(sameLines(*lines, *back), "a record written and read back came back otherwise");
    tell("written again: " + std::to_string(written.size()) + " bytes " + digest(written));
    return 0;
}

#include "platform/JsonLinesWriter.h"

#include <emscripten.h>

// The browser's JsonLinesWriter (JsonLinesWriter.cpp has the rest): each line goes to the
// page's console after its file's name, since files in the data folder would be copied to
// the browser's storage after every line.
namespace Platform {

namespace {
// clang-format off
EM_JS(void, glyphica_console_line, (const char* file, const char* text), {
    console.debug(UTF8ToString(file) + " " + UTF8ToString(text));
});
// clang-format on
} // namespace

JsonLinesWriter::JsonLinesWriter(std::uintmax_t maxFileBytes) : _maxFileBytes(maxFileBytes) {}

JsonLinesWriter::~JsonLinesWriter() = default;

void JsonLinesWriter::Append(const std::filesystem::path& file, nlohmann::ordered_json line)
{
    if (file.empty())
        return;
    const std::string text = LineText({file, std::chrono::system_clock::now(), std::move(line)});
    glyphica_console_line(file.filename().c_str(), text.c_str());
}

void JsonLinesWriter::Flush() {}

} // namespace Platform

#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// How every JSON document from outside the program is read: remote values and the
// collector's queue, saves and stored records, level files, templates, settings. A
// document whose arrays and objects nest deeper than kMaxDepth is refused while it is
// read, before anything walks it: writing one back as text, comparing, copying or
// compiling it recurses once per level and would run out of stack on a deep enough one.
class JsonReader {
public:
    // The deepest document the game ships nests 21 levels; the walks of this many fit
    // in the smallest stack the game runs on.
    static constexpr std::size_t kMaxDepth = 128;

    // The document; none when the text is not JSON or nests too deep, with `error` saying
    // so: "not valid JSON: " and the parser's reason, or TooDeep().
    template <class Json = nlohmann::json>
    static std::optional<Json> Read(std::string_view text, std::string& error);

    // The same reading into one's own SAX handler (nlohmann's SAX interface): false when the
    // text is refused (`error` says why) or the handler stopped the reading (`error` empty).
    template <class Json, class Handler>
    static bool Read(std::string_view text, Handler& handler, std::string& error);

    // The error of a document nested deeper than kMaxDepth.
    static std::string TooDeep() { return "nested deeper than " + std::to_string(kMaxDepth) + " levels"; }

private:
    template <class Json, class Handler> class DepthLimited;
    template <class Json> class DocumentBuilder;
};

// Hands every event on to the handler, and stops the reading where it goes a level too deep.
template <class Json, class Handler>
class JsonReader::DepthLimited {
public:
    DepthLimited(Handler& handler, std::string& error) : _handler(handler), _error(error) {}

    bool null() { return _handler.null(); }
    bool boolean(bool value) { return _handler.boolean(value); }
    bool number_integer(typename Json::number_integer_t value) { return _handler.number_integer(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return _handler.number_unsigned(value); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t& text)
    {
        return _handler.number_float(value, text);
    }
    bool string(typename Json::string_t& value) { return _handler.string(value); }
    bool binary(typename Json::binary_t& value) { return _handler.binary(value); }
    bool start_object(std::size_t elements) { return Open() && _handler.start_object(elements); }
    bool start_array(std::size_t elements) { return Open() && _handler.start_array(elements); }
    bool key(typename Json::string_t& name) { return _handler.key(name); }
    bool end_object()
    {
        --_depth;
        return _handler.end_object();
    }
    bool end_array()
    {
        --_depth;
        return _handler.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const typename Json::exception& failure)
    {
        _error = std::string("not valid JSON: ") + failure.what();
        _handler.parse_error(position, token, failure);
        return false;
    }

private:
    bool Open()
    {
        if (++_depth <= kMaxDepth)
            return true;
        _error = TooDeep();
        return false;
    }

    Handler& _handler;
    std::string& _error;
    std::size_t _depth = 0;
};

// Builds the document without recursion: the containers still open are kept on a list.
template <class Json>
class JsonReader::DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : _root(root) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(typename Json::number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t&) { return Put(Json(value)); }
    bool string(typename Json::string_t& value) { return Put(Json(std::move(value))); }
    bool binary(typename Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Put(Json::object(), true); }
    bool start_array(std::size_t) { return Put(Json::array(), true); }
    // A repeated key keeps its last value, as nlohmann's own parser has it.
    bool key(typename Json::string_t& name)
    {
        _member = &(*_open.back())[name];
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const typename Json::exception&) { return false; }

private:
    // A container stays where it was put while it is open: later values go inside it,
    // and its next sibling only comes once it is closed.
    bool Put(Json value, bool opens = false)
    {
        Json* placed = &_root;
        if (_open.empty()) {
            _root = std::move(value);
        } else if (Json& parent = *_open.back(); parent.is_array()) {
            parent.push_back(std::move(value));
            placed = &parent.back();
        } else {
            *_member = std::move(value);
            placed = _member;
        }
        if (opens)
            _open.push_back(placed);
        return true;
    }

    bool Close()
    {
        _open.pop_back();
        return true;
    }

    Json& _root;
    std::vector<Json*> _open;
    Json* _member = nullptr;
};

template <class Json>
std::optional<Json> JsonReader::Read(std::string_view text, std::string& error)
{
    Json document;
    DocumentBuilder<Json> builder(document);
    if (!Read<Json>(text, builder, error))
        return std::nullopt;
    return document;
}

template <class Json, class Handler>
bool JsonReader::Read(std::string_view text, Handler& handler, std::string& error)
{
    error.clear();
    DepthLimited<Json, Handler> limited(handler, error);
    return Json::sax_parse(text.begin(), text.end(), &limited);
}

} // namespace Engine

#include "content/JsonNode.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "content/ContentError.h"
#include "content/ContentLimits.h"
#include "platform/core/RegularFile.h"

namespace icetag {
namespace {

constexpr const char* kTopLevel = "(top level)";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

JsonNode JsonNode::Load(const std::filesystem::path& assetsDir, const std::string& relativeFile) {
    std::string text;
    const auto status =
        RegularFile::read(assetsDir / relativeFile, ContentLimits::kMaxFileBytes, text);
    if (status != RegularFile::Status::Read)
        throw ContentError(
            relativeFile, kTopLevel,
            "the file " + RegularFile::describe(status, ContentLimits::kMaxFileBytes));
    return Parse(text, relativeFile);
}

JsonNode JsonNode::Parse(const std::string& text, const std::string& fileName) {
    const std::string& relativeFile = fileName;
    auto document = std::make_shared<Document>();
    document->file = relativeFile;
    try {
        document->root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& err) {
        // Also a number too large for any floating type ("out_of_range"), not only bad syntax.
        throw ContentError(relativeFile, kTopLevel,
                           std::string("not valid JSON (") + err.what() + ")");
    }
    const nlohmann::json* root = &document->root;
    return JsonNode(std::move(document), root, "");
}

std::string JsonNode::memberPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonNode::fail(const std::string& limit) const {
    throw ContentError(file(), path_.empty() ? kTopLevel : path_, limit);
}

bool JsonNode::has(std::string_view key) const {
    if (!node_->is_object()) fail("must be an object");
    return node_->contains(key);
}

void JsonNode::allowOnly(std::span<const std::string_view> known) const {
    if (!node_->is_object()) fail("must be an object");
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        bool listed = false;
        for (std::string_view k : known) listed = listed || k == it.key();
        if (listed) continue;
        std::string names;
        for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
        child(&it.value(), memberPath(it.key()))
            .fail("is not a field this file may have (it may have: " + names + ")");
    }
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!node_->is_object()) fail("must be an object");
    auto it = node_->find(key);
    if (it == node_->end()) fail("needs the field \"" + std::string(key) + "\"");
    return child(&*it, memberPath(key));
}

std::optional<JsonNode> JsonNode::find(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return (*this)[key];
}

std::vector<JsonNode> JsonNode::elements() const {
    if (!node_->is_array()) fail("must be a list");
    if (node_->size() > ContentLimits::kMaxListEntries)
        fail("at most " + std::to_string(ContentLimits::kMaxListEntries) + " entries, has " +
             std::to_string(node_->size()));
    std::vector<JsonNode> out;
    out.reserve(node_->size());
    for (size_t i = 0; i < node_->size(); ++i)
        out.push_back(child(&(*node_)[i], path_ + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
    if (!node_->is_object()) fail("must be an object");
    std::vector<std::pair<std::string, JsonNode>> out;
    for (auto it = node_->begin(); it != node_->end(); ++it)
        out.emplace_back(it.key(), child(&it.value(), memberPath(it.key())));
    return out;
}

int JsonNode::asInt() const {
    constexpr const char* kRange = "must be a whole number from -2147483648 to 2147483647";
    constexpr auto kLow = std::numeric_limits<int>::min();
    constexpr auto kHigh = std::numeric_limits<int>::max();
    if (node_->is_number_unsigned()) {
        const auto v = node_->get<uint64_t>();
        if (v <= static_cast<uint64_t>(kHigh)) return static_cast<int>(v);
    } else if (node_->is_number_integer()) {
        const auto v = node_->get<int64_t>();
        if (v >= kLow && v <= kHigh) return static_cast<int>(v);
    } else if (node_->is_number_float()) {
        const double v = node_->get<double>();
        if (std::isfinite(v) && std::floor(v) == v && v >= kLow && v <= kHigh)
            return static_cast<int>(v);
    } else {
        fail(kRange);
    }
    fail(std::string(kRange) + ", is " + node_->dump());
}

float JsonNode::asFloat() const { return numberAsFloat(*node_); }

float JsonNode::numberAsFloat(const nlohmann::json& value) const {
    if (!value.is_number()) fail("must be a number");
    const double v = value.get<double>();
    // Outside a float's range the conversion itself is undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        fail("must be a number within a float's range, is " + value.dump());
    return static_cast<float>(v);
}

bool JsonNode::asBool() const {
    if (!node_->is_boolean()) fail("must be true or false");
    return node_->get<bool>();
}

std::string JsonNode::asString() const {
    if (!node_->is_string()) fail("must be a text");
    return node_->get<std::string>();
}

Vec3 JsonNode::asVec3() const {
    if (!node_->is_array() || node_->size() != 3) fail("must be a list of three numbers");
    for (const auto& v : *node_)
        if (!v.is_number()) fail("must be a list of three numbers");
    return {numberAsFloat((*node_)[0]), numberAsFloat((*node_)[1]), numberAsFloat((*node_)[2])};
}

Color JsonNode::asColour() const {
    const std::string text = node_->is_string() ? node_->get<std::string>() : std::string();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 1; shaped && i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) fail("must be a colour written #rrggbb or #rrggbbaa");
        channels[(i - 1) / 2] = hi * 16 + lo;
    }
    if (!shaped) fail("must be a colour written #rrggbb or #rrggbbaa");
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

MeshKind JsonNode::asMeshKind() const {
    const std::string name = asString();
    for (int k = 0; k < kMeshKindCount; ++k) {
        auto kind = static_cast<MeshKind>(k);
        if (meshKindName(kind) == name) return kind;
    }
    fail("\"" + name + "\" is not a shape the renderer draws");
}

int JsonNode::intOr(std::string_view key, int fallback) const {
    auto n = find(key);
    return n ? n->asInt() : fallback;
}

float JsonNode::floatOr(std::string_view key, float fallback) const {
    auto n = find(key);
    return n ? n->asFloat() : fallback;
}

bool JsonNode::boolOr(std::string_view key, bool fallback) const {
    auto n = find(key);
    return n ? n->asBool() : fallback;
}

std::optional<Vec3> JsonNode::vec3If(std::string_view key) const {
    auto n = find(key);
    if (!n) return std::nullopt;
    return n->asVec3();
}

}  // namespace icetag

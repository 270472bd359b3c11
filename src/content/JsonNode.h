#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// A value inside a content file, with the file's name and the path to the value, so that every
// wrong type or missing field becomes a ContentError naming both.
class JsonNode {
  public:
    // Reads and parses `relativeFile` under `assetsDir`, a regular file of at most
    // ContentLimits::kMaxFileBytes; the name in errors is the relative one.
    static JsonNode Load(const std::filesystem::path& assetsDir, const std::string& relativeFile);
    // Parses `text` as the content file `fileName`.
    static JsonNode Parse(const std::string& text, const std::string& fileName);

    const std::string& file() const { return document_->file; }
    const std::string& path() const { return path_; }

    // Whether an object has the member; a value that is not an object is an error, so that a
    // wrong type is never read as "absent".
    bool has(std::string_view key) const;
    // A required member; its absence is an error.
    JsonNode operator[](std::string_view key) const;
    std::optional<JsonNode> find(std::string_view key) const;

    // Elements of an array (an error for anything else, and for more than
    // ContentLimits::kMaxListEntries of them).
    std::vector<JsonNode> elements() const;
    // Refuses an object with a member not in `known`, naming it: a misspelt optional field
    // would otherwise be dropped without a word.
    void allowOnly(std::span<const std::string_view> known) const;
    // Members of an object in file order, with their keys.
    std::vector<std::pair<std::string, JsonNode>> members() const;

    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;
    Vec3 asVec3() const;
    // "#rrggbb" or "#rrggbbaa".
    Color asColour() const;
    // A shape the renderer draws, by its name ("Sphere", "RoundedBox", ...).
    MeshKind asMeshKind() const;

    // Optional members with a default.
    int intOr(std::string_view key, int fallback) const;
    float floatOr(std::string_view key, float fallback) const;
    bool boolOr(std::string_view key, bool fallback) const;
    std::optional<Vec3> vec3If(std::string_view key) const;

    // Throws a ContentError about this value.
    [[noreturn]] void fail(const std::string& limit) const;

  private:
    struct Document {
        std::string file;
        nlohmann::json root;
    };
    JsonNode(std::shared_ptr<const Document> document, const nlohmann::json* node, std::string path)
        : document_(std::move(document)), node_(node), path_(std::move(path)) {}
    JsonNode child(const nlohmann::json* node, std::string path) const {
        return JsonNode(document_, node, std::move(path));
    }
    std::string memberPath(std::string_view key) const;
    float numberAsFloat(const nlohmann::json& value) const;

    std::shared_ptr<const Document> document_;
    const nlohmann::json* node_;
    std::string path_;
};

}  // namespace icetag

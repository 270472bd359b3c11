/*
 * Keeps a table of named operations and runs them on components. Tables are filled through put and
 * inherit, then searched by name on each call. The argument is a variant, which can also be turned
 * into text.
 */
#include "platform/core/Operation.h"

namespace icetag {

std::string describe(const OpArg& arg) {
    struct {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return '"' + v + '"'; }
    } visitor;
    return std::visit(visitor, arg);
}

OperationTable& OperationTable::put(std::string name, Fn fn, bool takesArg) {
    if (has(name)) throw std::logic_error("operation " + name + " registered twice");
    ops_.emplace(std::move(name), Entry{std::move(fn), takesArg});
    return *this;
}

OperationTable& OperationTable::inherit(const OperationTable& base) {
    // Unlike put, this overwrites: a name already here takes the base's entry, while a later put
    // of an inherited name throws.
    for (const auto& [name, entry] : base.ops_) ops_.insert_or_assign(name, entry);
    return *this;
}

bool OperationTable::takesArgument(std::string_view name) const {
    auto it = ops_.find(name);
    // An unknown name gives false here, whereas call throws for it.
    return it != ops_.end() && it->second.takesArg;
}

void OperationTable::call(Component& target, std::string_view name, const OpArg& arg) const {
    auto it = ops_.find(name);
    if (it == ops_.end())
        throw std::invalid_argument("unknown operation \"" + std::string(name) + "\"");
    it->second.fn(target, arg);
}

}  // namespace icetag

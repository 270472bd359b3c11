#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace icetag {

class Component;

// The argument a UI binding passes to an operation.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

std::string describe(const OpArg& arg);

// The fixed names under which a component's operations can be bound to UI controls and
// scheduled as delayed calls. Each component class builds its table once.
class OperationTable {
  public:
    using Fn = std::function<void(Component&, const OpArg&)>;

    template <class T>
    OperationTable& add(std::string name, void (T::*fn)()) {
        return put(
            std::move(name), [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); },
            false);
    }
    template <class T, class A>
    requires(std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool> ||
             std::is_same_v<A, std::string>) OperationTable& add(std::string name,
                                                                 void (T::*fn)(A)) {
        // The call's name for its error messages: copied before the table takes the name,
        // since the order of a call's arguments is the compiler's choice.
        std::string label = name;
        return put(
            std::move(name),
            [fn, n = std::move(label)](Component& c, const OpArg& arg) {
                (static_cast<T&>(c).*fn)(argAs<A>(arg, n));
            },
            true);
    }
    // Adds every operation of a base class's table.
    OperationTable& inherit(const OperationTable& base);

    bool has(std::string_view name) const { return ops_.find(name) != ops_.end(); }
    bool takesArgument(std::string_view name) const;
    // Throws std::invalid_argument for an unknown name.
    void call(Component& target, std::string_view name, const OpArg& arg = {}) const;

  private:
    struct Entry {
        Fn fn;
        bool takesArg;
    };
    OperationTable& put(std::string name, Fn fn, bool takesArg);

    template <class A>
    static A argAs(const OpArg& arg, const std::string& name) {
        if (const A* v = std::get_if<A>(&arg)) return *v;
        if constexpr (std::is_same_v<A, float>) {
            if (const int* i = std::get_if<int>(&arg)) return float(*i);
        }
        if constexpr (std::is_same_v<A, bool>) {
            if (const int* i = std::get_if<int>(&arg)) return *i != 0;
        }
        throw std::invalid_argument("operation " + name + " got argument " + describe(arg) +
                                    " of the wrong type");
    }

    std::map<std::string, Entry, std::less<>> ops_;
};

}  // namespace icetag

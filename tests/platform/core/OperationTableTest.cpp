#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Operation.h"

namespace icetag {
namespace {

struct Counter : Component {
    int total = 0;
    void Add(int n) { total += n; }
    const OperationTable& operations() const override {
        static const OperationTable table = [] {
            OperationTable t;
            t.add("Add", &Counter::Add);
            return t;
        }();
        return table;
    }
};

// The table keeps the name it was given and its call still knows it: a wrong argument is
// reported under the operation's name, whatever order the compiler built the entry in.
TEST(OperationTable, AWrongArgumentIsReportedUnderTheOperationsName) {
    Engine engine;
    auto& counter = engine.CreateObject("counter").addComponent<Counter>();
    const OperationTable& table = counter.operations();
    table.call(counter, "Add", 3);
    EXPECT_EQ(counter.total, 3);
    try {
        table.call(counter, "Add", std::string("three"));
        FAIL() << "a text argument was taken as a number";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("operation Add got"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace icetag

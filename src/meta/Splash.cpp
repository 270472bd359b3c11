/*
 * Start schedules the scene change by name, and LoadLevel performs it.
 */
#include "meta/Splash.h"

#include "platform/core/Engine.h"

namespace icetag {

void Splash::Start() { Invoke("LoadLevel", kShowSeconds); }

void Splash::LoadLevel() { engine().LoadScene(kMainScene); }

const OperationTable& Splash::operations() const {
    // Keep this name equal to the string Start passes to Invoke.
    static const OperationTable table = OperationTable().add("LoadLevel", &Splash::LoadLevel);
    return table;
}

}  // namespace icetag

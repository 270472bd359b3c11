#include "platform/storage/StoredTransaction.h"

#include "platform/storage/StoredSettings.h"

namespace icetag {

StoredTransaction::StoredTransaction(StoredSettings& settings) : settings_(settings) {
    settings_.beginTogether();
}

StoredTransaction::~StoredTransaction() { settings_.endTogether(); }

}  // namespace icetag

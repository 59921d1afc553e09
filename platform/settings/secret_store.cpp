/*
 * Holds the process's one secret store; a reference taken from Secrets() must not be used after
 * SetSecrets() replaces it.
 */
#include "platform/settings/secret_store.h"

namespace {
std::unique_ptr<SecretStore>& storeSlot() {
    static std::unique_ptr<SecretStore> store = std::make_unique<InMemorySecretStore>();
    return store;
}
} // namespace

SecretStore& Secrets() {
    return *storeSlot();
}

void SetSecrets(std::unique_ptr<SecretStore> store) {
    storeSlot() = store ? std::move(store) : std::make_unique<InMemorySecretStore>();
}

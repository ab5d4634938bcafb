#include "Runtime/Core/Account/AccountErrors.h"

namespace Orvane::Platform::Account {

std::int32_t AccountErrorTypes::ToStatusCode(AccountRecoveryErrorType type) {
    switch (type) {
        case AccountRecoveryErrorType::NoAccountFound: return 1003;
        case AccountRecoveryErrorType::LoginWithProviderFailed: return 1002;
        case AccountRecoveryErrorType::InternalError: return 1001;
    }
    return -1;
}

std::int32_t AccountErrorTypes::ToStatusCode(AccountAssociationErrorType type) {
    switch (type) {
        case AccountAssociationErrorType::LoginWithProviderFailed: return 1102;
        case AccountAssociationErrorType::InternalError: return 1101;
        case AccountAssociationErrorType::ProviderAlreadyAssociatedWithAnotherAccount: return 1103;
    }
    return -1;
}

}  // namespace Orvane::Platform::Account

/*
 * Judges a proposed entry name and answers with a DOS error code, which the second function turns
 * into requester text, so callers pass on a single number.
 */
#include "fileops/new_names.h"

#include "fileops/fileops_messages.h"
#include "platform/dos/errors.h"
#include "support/catalog.h"

LONG NewNameFault(const std::string& name, size_t maxLength) {
    if (name.empty()) return dos::ERROR_REQUIRED_ARG_MISSING;
    if (name.find_first_of(":/") != std::string::npos || name.size() > maxLength)
        return dos::ERROR_INVALID_COMPONENT_NAME;
    return 0;
}

std::string NewNameFaultText(LONG fault) {
    if (fault == dos::ERROR_REQUIRED_ARG_MISSING) return Vek_LocaleString(MSG_FO_EMPTY_VALUE);
    return dos::FaultText(fault);
}

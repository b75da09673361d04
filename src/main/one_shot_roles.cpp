#include "main/one_shot_roles.h"

#include "integration/product.h"
#include "integration/roles.h"
#include "launch/usage_text.h"
#include "platform/platform.h"

#include <string>

namespace tovrin::runner {
namespace {

int print(std::string_view text) {
    return platform::write_standard_output(text) ? 0 : 1;
}

// The name the program was started under, as the usage lines show it.
std::string program_name() {
    const auto executable = platform::executable_path();
    return executable ? platform::path_to_text(executable->filename()) : "tovrinnotepad";
}

} // namespace

int run_redirect_role(bool set_redirect) {
    return integration::run_redirect_role(set_redirect);
}

int run_uninstall_role() {
    return integration::run_uninstall_role();
}

int run_help_role() {
    return print(launch::usage_text(integration::product_name, integration::product_version,
                                    program_name(), platform::data_folder()));
}

int run_version_role() {
    return print(launch::version_text(integration::product_name, integration::product_version));
}

} // namespace tovrin::runner

#pragma once
// The roles that do one job and exit without a window. Their exit codes: the redirect role
// returns 0 on success, 2 when the value could not be written, 3 when the key could not be
// opened (removing always gives 0); the uninstall role 0 or 1; help and version 0, or 1 when
// their text could not be written.

namespace tovrin::runner {

int run_redirect_role(bool set_redirect);
int run_uninstall_role();
int run_help_role();
int run_version_role();

} // namespace tovrin::runner

# Debian source packages through a private package list: the machine's own package sources,
# turned into source-package entries, so the system's apt configuration stays as it is.
# Sourced by the scripts that build from source packages; set apt_dir (a folder of the
# script's cache) first, then run apt-get "${apt_options[@]}" after prepare_source_list.

apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    -o APT::Sandbox::User="$(id -un)")

prepare_source_list() {
    [[ -d $apt_dir/parts ]] && return 0
    mkdir -p "$apt_dir/parts.new" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            >"$apt_dir/parts.new/debian.sources"
    elif [[ -f /etc/apt/sources.list ]]; then
        sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/parts.new/debian.list"
    else
        echo "no apt sources found on this machine" >&2
        exit 1
    fi
    mv "$apt_dir/parts.new" "$apt_dir/parts"
}

# Reads the package lists once per run of the script.
source_lists_ready=0
update_source_lists() {
    ((source_lists_ready)) && return 0
    printf '== reading source package lists\n' >&2
    apt-get "${apt_options[@]}" update -qq >&2
    source_lists_ready=1
}

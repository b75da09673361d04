# Debian source packages through a private package list: the machine's own package sources,
# turned into source-package entries, so the system's apt configuration stays as it is.
# Sourced by the scripts that build from source packages; set apt_dir (a folder of the
# script's cache) first, then run apt-get "${apt_options[@]}" after prepare_source_list, or
# use source_version and fetch_source below.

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

# These two set a variable instead of printing their answer: run inside $(...), the exit on
# failure would end only the subshell and update_source_lists' flag would be lost.

# The .dsc apt-get source would fetch, or nothing.
dsc_of() {
    apt-get "${apt_options[@]}" source --print-uris "$1" 2>/dev/null |
        sed -n "s/^'[^']*' \([^ ]*\.dsc\) .*/\1/p" | head -n1 || true
}

# Sets found_version to the version apt-get source would fetch for a request like
# "pcre2=10.42-1".
found_version=
source_version() {
    local request=$1 dsc
    dsc=$(dsc_of "$request")
    if [[ -z $dsc ]]; then
        update_source_lists
        dsc=$(dsc_of "$request")
    fi
    if [[ -z $dsc ]]; then
        echo "no source package for $request" >&2
        exit 1
    fi
    dsc=${dsc%.dsc}
    found_version=${dsc#*_}
}

# Unpacks a source package into a fresh folder and sets source_tree to the tree's path.
source_tree=
fetch_source() {
    local name=$1 version=$2 work=$3
    rm -rf "$work"
    mkdir -p "$work"
    if ! (cd "$work" && apt-get "${apt_options[@]}" source -qq "$name=$version" >/dev/null 2>&1); then
        update_source_lists
        (cd "$work" && apt-get "${apt_options[@]}" source -qq "$name=$version" >&2)
    fi
    source_tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
    if [[ -z $source_tree ]]; then
        echo "apt-get source $name=$version unpacked nothing" >&2
        exit 1
    fi
}

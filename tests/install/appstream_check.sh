# Runs "appstreamcli ARGS..." (validate or validate-tree, never with the network) and fails on any
# error, warning or information it reports, with one exception while the project has chosen no
# terms for its metadata: the validator requires a <metadata_license> and lets nobody lower that
# error, so "metadata-license-missing" is let through as long as the metadata name no licence.
# Once they do, the validator must pass with nothing to report.
#   appstream_check METAINFO ARGS...
appstream_check() {
  local metainfo=$1
  shift
  local out status=0
  out=$(appstreamcli "$@" --no-net 2>&1) || status=$?
  if grep -q '<metadata_license>' "$metainfo"; then
    [ "$status" = 0 ] && ! grep -qE '^ *[EWI]: ' <<<"$out" || {
      echo "$out" >&2
      fail "appstreamcli $1 meldet Befunde"
    }
  else
    local others
    others=$(grep -E '^ *[EWI]: ' <<<"$out" | grep -v ':~: metadata-license-missing$' || true)
    [ -z "$others" ] || {
      echo "$out" >&2
      fail "appstreamcli $1 meldet mehr als die fehlende Lizenz der Metadaten"
    }
    grep -q 'metadata-license-missing' <<<"$out" ||
      fail "appstreamcli $1 hat die Metadaten nicht geprüft: $out"
  fi
}

#!/usr/bin/env bash
# The name-field check of the e2e folder against the player's build: keys typed into the field
# change nothing, and neither do the same keys pressed outside it, since this build has no
# development keys.
set -euo pipefail
exec bash "$2/tests/e2e/text_field_keys.sh" "$1" "$2" player

#!/usr/bin/env bash
# Runs a command that must refuse its input: exit 1 or 2 (never a signal), and a message on
# stderr that contains the expected text.
# Usage: expect_error.sh "<expected text>" command args...
expected=$1
shift
err=$("$@" 2>&1 >/dev/null)
status=$?
if [ $status -ne 1 ] && [ $status -ne 2 ]; then
  echo "expected exit 1 or 2, got $status; stderr: $err"
  exit 1
fi
case "$err" in
  *"$expected"*) exit 0 ;;
  *) echo "stderr does not mention '$expected': $err"; exit 1 ;;
esac

# Sourced by the screenshot scripts. end_after_esc PID WINDOW: presses Esc, which closes the
# focused window WINDOW and with it the program PID, and checks that the program ended with exit
# code 0; a program that does not end is killed through its X connection.
end_after_esc() {
    local pid=$1 window=$2 deadline status=0
    xdotool key Escape
    deadline=$((SECONDS + 20))
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the program did not end after Esc" >&2
        xdotool windowkill "$window"
    fi
    wait "$pid" || status=$?
    echo "exit code: $status"
    test "$status" -eq 0
}

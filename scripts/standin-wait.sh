# Sourced by the scripts that start the stand-in servers.
# wait_for_standin PID PORT TRIES: waits (TRIES x 0.1 s at most) until PORT on 127.0.0.1
# answers; returns 1 at once when the server process PID has ended.
wait_for_standin() {
  local pid=$1 port=$2 tries=$3
  for _ in $(seq "$tries"); do
    if (: <"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 0
}

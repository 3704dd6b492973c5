# Sourced by the scripts that start the stand-in servers.

# wait_for_standin PID PORT TRIES: waits (TRIES x 0.1 s at most) until PORT on 127.0.0.1
# answers; returns 1 at once when the server process PID has ended, and 1 when the port never
# answered.
wait_for_standin() {
  local pid=$1 port=$2 tries=$3
  for _ in $(seq "$tries"); do
    if port_answers "$port"; then return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# wait_for_ports_file PID FILE TRIES: waits (TRIES x 0.1 s at most) until the servers started
# with --ports-file FILE have written it; 1 when PID ended first or the file never came.
wait_for_ports_file() {
  local pid=$1 file=$2 tries=$3
  for _ in $(seq "$tries"); do
    if [ -s "$file" ]; then return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# standin_port FILE KEY: the port KEY (accountPort, gameDataPort, chatPort) of a stand-in
# configuration such as standin/standin.json; fails when the file has none.
standin_port() {
  local value
  value=$(sed -n "s|.*\"$2\": *\([0-9]*\).*|\1|p" "$1")
  [ -n "$value" ] || return 1
  echo "$value"
}

# port_answers PORT: true when something on 127.0.0.1 accepts a connection on PORT.
port_answers() {
  (: <"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

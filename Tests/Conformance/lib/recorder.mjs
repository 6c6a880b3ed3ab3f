// Stands between a client and velmora-mcp and appends every line the client
// sends to a file, so that a test can see which methods the client used.
// Usage: node recorder.mjs <record-file> <server> [server arguments...]
import { spawn } from "node:child_process";
import { appendFileSync } from "node:fs";

const [recordFile, server, ...args] = process.argv.slice(2);
const child = spawn(server, args, { stdio: ["pipe", "inherit", "inherit"] });
process.stdin.on("data", (chunk) => {
  appendFileSync(recordFile, chunk);
  child.stdin.write(chunk);
});
process.stdin.on("end", () => child.stdin.end());
process.on("SIGTERM", () => child.kill("SIGTERM"));
child.on("exit", (code) => process.exit(code ?? 1));

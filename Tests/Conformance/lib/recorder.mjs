// Stands between a client and velmora-mcp and appends every line the client
// sends to a file, and every line the server answers to that file's name
// followed by ".replies", so that a test can see which methods the client
// used and what the server said where the client shows less.
// Usage: node recorder.mjs <record-file> <server> [server arguments...]
import { spawn } from "node:child_process";
import { appendFileSync } from "node:fs";

const [recordFile, server, ...args] = process.argv.slice(2);
const child = spawn(server, args, { stdio: ["pipe", "pipe", "inherit"] });
process.stdin.on("data", (chunk) => {
  appendFileSync(recordFile, chunk);
  child.stdin.write(chunk);
});
process.stdin.on("end", () => child.stdin.end());
child.stdout.on("data", (chunk) => {
  appendFileSync(`${recordFile}.replies`, chunk);
  process.stdout.write(chunk);
});
process.on("SIGTERM", () => child.kill("SIGTERM"));
// "close" comes after the server's output has been passed on.
child.on("close", (code) => process.exit(code ?? 1));

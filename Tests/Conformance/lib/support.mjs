// Helpers shared by the conformance tests: the server binary, a private HOME,
// and a raw line-level session with the server.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const serverBinary = process.env.VELMORA_MCP_BINARY;
if (!serverBinary) {
  throw new Error("VELMORA_MCP_BINARY must name the built velmora-mcp");
}

// A fresh HOME for one test, removed afterwards by the returned function.
export function privateHome() {
  const home = mkdtempSync(join(tmpdir(), "velmora-conformance-"));
  return { home, remove: () => rmSync(home, { recursive: true, force: true }) };
}

// Starts velmora-mcp with raw pipes. `lines()` resolves with every stdout line
// once the process has exited.
export function startServer(home, args = ["--no-bridge"]) {
  const child = spawn(serverBinary, args, {
    env: { PATH: process.env.PATH, HOME: home },
    stdio: ["pipe", "pipe", "pipe"],
  });
  let out = "";
  let err = "";
  child.stdout.setEncoding("utf8");
  child.stderr.setEncoding("utf8");
  child.stdout.on("data", (d) => (out += d));
  child.stderr.on("data", (d) => (err += d));
  const exited = new Promise((resolve) => {
    child.on("exit", (code, signal) => resolve({ code, signal, at: performance.now() }));
  });
  return {
    child,
    send(text) {
      child.stdin.write(text);
    },
    async finish() {
      child.stdin.end();
      return exited;
    },
    exited,
    // Resolves once the standard output holds the given text.
    waitForOutput(text) {
      if (out.includes(text)) return Promise.resolve();
      return new Promise((resolve) => {
        const check = () => {
          if (out.includes(text)) {
            child.stdout.off("data", check);
            resolve();
          }
        };
        child.stdout.on("data", check);
      });
    },
    output: () => out,
    errors: () => err,
    lines: () => out.split("\n").filter((l) => l.length > 0),
  };
}

// Sends the given text as input, ends it, and returns the reply lines.
export async function exchange(home, text) {
  const server = startServer(home);
  server.send(text);
  const { code } = await server.finish();
  return { code, lines: server.lines(), errors: server.errors() };
}

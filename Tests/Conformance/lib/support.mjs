// Helpers shared by the conformance tests: the server binary, a private HOME,
// a workspace with the fixture program's index, the official SDK client
// connected to the server, and a raw line-level session with the server.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

export const serverBinary = process.env.VELMORA_MCP_BINARY;
if (!serverBinary) {
  throw new Error("VELMORA_MCP_BINARY must name the built velmora-mcp");
}

// The program that writes the index files the tool tests serve (unset when
// the suite runs without it; those tests are skipped then).
export const fixtureBinary = process.env.VELMORA_MCP_FIXTURE;

// A fresh HOME for the test `t`, removed after it.
export function privateHome(t) {
  const home = mkdtempSync(join(tmpdir(), "velmora-conformance-"));
  t.after(() => rmSync(home, { recursive: true, force: true }));
  return home;
}

// A private HOME and a separate folder for the index, so a scan of the home
// folder never reads the database; both are removed after the test.
export function workspace(t, prefix = "velmora-conformance-db-") {
  const home = privateHome(t);
  const data = mkdtempSync(join(tmpdir(), prefix));
  t.after(() => rmSync(data, { recursive: true, force: true }));
  return { home, database: join(data, "index.sqlite") };
}

// Runs the fixture program with the given arguments and HOME; the caller
// checks its status.
export function runFixture(home, args) {
  return spawnSync(fixtureBinary, args, { env: { PATH: process.env.PATH, HOME: home }, encoding: "utf8" });
}

// Connects the official SDK client to velmora-mcp over stdio: without the
// app bridge, on the given index (the HOME's own when none), with extra
// environment variables. `log()` is what the server wrote to standard error.
export async function connectClient(home, { database, env = {} } = {}) {
  const args = database ? ["--no-bridge", "--db", database] : ["--no-bridge"];
  const transport = new StdioClientTransport({
    command: serverBinary,
    args,
    env: { PATH: process.env.PATH, HOME: home, ...env },
    stderr: "pipe",
  });
  let log = "";
  transport.stderr.setEncoding("utf8");
  transport.stderr.on("data", (d) => (log += d));
  const client = new Client({ name: "velmora-conformance", version: "1.0.0" });
  await client.connect(transport);
  return { client, transport, log: () => log };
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

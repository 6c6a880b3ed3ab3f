// A scan started over MCP belongs to its session: when the SDK client closes
// standard input (or the server gets SIGTERM) during a scan, the scan is
// cancelled and every row of it deleted. The scan is held at the job's test
// gate (a FIFO named by VELMORA_TEST_SCAN_GATE) so nothing depends on timing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { connectClient, privateHome } from "../lib/support.mjs";

async function connect(t, home, gate) {
  const session = await connectClient(home, { env: gate ? { VELMORA_TEST_SCAN_GATE: gate } : {} });
  // A failed check must not leave the server running.
  t.after(() => session.client.close());
  return session;
}

// A small tree in the home folder, and its listing with sizes.
function writeTree(home) {
  const tree = join(home, "tree");
  for (let i = 0; i < 5; i++) {
    mkdirSync(join(tree, `d${i}`), { recursive: true });
    writeFileSync(join(tree, `d${i}`, "f.bin"), Buffer.alloc(1000 * (i + 1), 7));
  }
  return tree;
}

function listing(folder) {
  const out = {};
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      const info = statSync(path);
      out[path] = info.isDirectory() ? 0 : info.size;
      if (info.isDirectory()) walk(path);
    }
  };
  walk(folder);
  return out;
}

function rowsOf(database, scanId) {
  let total = 0;
  for (const table of ["scans", "scan_records", "app_rollups", "dev_caches"]) {
    const sql = `SELECT COUNT(*) FROM ${table} WHERE scanId = '${scanId.replace(/'/g, "")}';`;
    total += Number(execFileSync("sqlite3", [database, sql], { encoding: "utf8" }).trim());
  }
  return total;
}

async function startHeldScan(client) {
  const started = await client.callTool({ name: "start_scan", arguments: { confirm: true, paths: ["~/tree"] } });
  assert.notEqual(started.isError, true, JSON.stringify(started));
  const scanId = started.structuredContent.scan_id;
  const status = await client.callTool({ name: "get_scan_status", arguments: {} });
  assert.equal(status.structuredContent.status, "running");
  assert.equal(status.structuredContent.phase, null);
  return scanId;
}

function setUp(t) {
  const home = privateHome(t);
  const tree = writeTree(home);
  const gate = join(home, "scan-gate");
  execFileSync("mkfifo", [gate]);
  return { home, tree, gate, database: join(home, ".velmora", "index.sqlite"), before: listing(tree) };
}

test("closing standard input during a scan cancels and deletes it", async (t) => {
  const { home, tree, gate, database, before } = setUp(t);
  const session = await connect(t, home, gate);
  const scanId = await startHeldScan(session.client);
  const pid = session.transport.pid;
  await session.client.close();
  assert.throws(() => process.kill(pid, 0), /ESRCH/, "server still running after close");
  assert.match(session.log(), new RegExp(`client disconnected: cancelled and deleted partial scan ${scanId}`));
  assert.equal(rowsOf(database, scanId), 0);

  const next = await connect(t, home);
  const status = await next.client.callTool({ name: "get_scan_status", arguments: { scan_id: scanId } });
  assert.equal(status.structuredContent.status, "unknown");
  await next.client.close();
  assert.deepEqual(listing(tree), before);
});

test("SIGTERM during a scan ends the server within 2 s and leaves no row", async (t) => {
  const { home, tree, gate, database, before } = setUp(t);
  const session = await connect(t, home, gate);
  const scanId = await startHeldScan(session.client);
  const pid = session.transport.pid;
  const exited = new Promise((resolve) => session.transport._process.once("exit", () => resolve(performance.now())));
  const sent = performance.now();
  process.kill(pid, "SIGTERM");
  const at = await exited;
  assert.ok(at - sent < 2000, `exit took ${at - sent} ms`);
  await session.client.close();
  assert.equal(rowsOf(database, scanId), 0);
  assert.deepEqual(listing(tree), before);
});

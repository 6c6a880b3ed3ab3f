// Bad input and abrupt clients never kill the server.
import { test } from "node:test";
import assert from "node:assert/strict";
import { exchange, privateHome, startServer } from "../lib/support.mjs";

test("a 3 MB line is answered and the server goes on", async (t) => {
  const home = privateHome(t);
  const big = "x".repeat(3 * 1024 * 1024);
  const input = [
    JSON.stringify({ jsonrpc: "2.0", id: 1, method: "prompts/get", params: { name: big } }),
    `{"jsonrpc":"2.0","id":2,"method":"ping","junk":"${big}`,
    '{"jsonrpc":"2.0","id":3,"method":"ping"}',
  ].join("\n");
  const { code, lines } = await exchange(home, input + "\n");
  assert.equal(code, 0);
  const replies = lines.map((l) => JSON.parse(l));
  const byId = new Map(replies.map((r) => [r.id, r]));
  assert.equal(byId.get(1).error.code, -32602);
  assert.ok(byId.get(1).error.message.startsWith("Unknown prompt: xxx"));
  assert.equal(byId.get(null).error.code, -32700);
  assert.ok(byId.get(3).result);
});

test("ids of every JSON type get the right reply", async (t) => {
  const home = privateHome(t);
  const cases = [
    ["7", 7, null],
    ['"a"', "a", null],
    ["-9223372036854775808", -9223372036854775808n, null],
    ["1.5", null, "Invalid Request: id must be a string or integer"],
    ["true", null, "Invalid Request: id must be a string or integer"],
    ["null", null, "Invalid Request: id must be a string or integer"],
    ["[1]", null, "Invalid Request: id must be a string or integer"],
    ['{"x":1}', null, "Invalid Request: id must be a string or integer"],
    ["9223372036854775808", null, "Invalid Request: id must be a string or integer"],
  ];
  for (const [idText, expectedId, error] of cases) {
    const { code, lines } = await exchange(home, `{"jsonrpc":"2.0","id":${idText},"method":"ping"}\n`);
    assert.equal(code, 0);
    assert.equal(lines.length, 1, `one reply for id ${idText}`);
    if (error) {
      assert.equal(lines[0], `{"error":{"code":-32600,"message":"${error}"},"id":null,"jsonrpc":"2.0"}`);
    } else {
      assert.ok(lines[0].startsWith(`{"id":${typeof expectedId === "string" ? `"${expectedId}"` : String(expectedId)},`),
        lines[0]);
    }
  }
});

test("a client that closes its end of the pipe does not kill the server", async (t) => {
  const home = privateHome(t);
  const server = startServer(home);
  server.child.stdout.destroy();
  for (let i = 0; i < 50; i++) server.send(`{"jsonrpc":"2.0","id":${i},"method":"ping"}\n`);
  const { code, signal } = await server.finish();
  assert.equal(signal, null);
  assert.equal(code, 0);
  assert.match(server.errors(), /velmora-mcp \[error\] write failed on fd 1: Broken pipe/);
});

test("SIGTERM counts as the end of input and the server exits within 2 s", async (t) => {
  const home = privateHome(t);
  const server = startServer(home);
  server.send('{"jsonrpc":"2.0","id":1,"method":"ping"}\n');
  // The reply shows that the server is serving.
  await server.waitForOutput('"id":1,');
  const sent = performance.now();
  server.child.kill("SIGTERM");
  const { code, signal, at } = await server.exited;
  assert.equal(signal, null, "ended by the signal instead of exiting");
  assert.equal(code, 0);
  assert.ok(at - sent < 2000, `exit took ${at - sent} ms`);
});

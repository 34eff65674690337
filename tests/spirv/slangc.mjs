// Compiles Slang fragment shaders to SPIR-V with the Slang compiler's
// WebAssembly build, loaded once for all of them.
// Usage: node slangc.mjs <slang-wasm.js> <source.slang> <program.spv> [<source> <program>]...
import * as fs from 'node:fs'
import * as path from 'node:path'
import { pathToFileURL } from 'node:url'

const [compilerPath, ...pairs] = process.argv.slice(2)
if (!compilerPath || pairs.length === 0 || pairs.length % 2 !== 0) {
  console.error('usage: node slangc.mjs <slang-wasm.js> <source.slang> <program.spv> [...]')
  process.exit(2)
}
const { default: loadSlang } = await import(pathToFileURL(path.resolve(compilerPath)).href)
const slang = await loadSlang()
const spirvTarget = slang.getCompileTargets().find((target) => target.name === 'SPIRV').value
const globalSession = slang.createGlobalSession()
const fragmentStage = 5

function compile(source, program) {
  const session = globalSession.createSession(spirvTarget)
  try {
    const module = session.loadModuleFromSource(fs.readFileSync(source, 'utf8'), path.basename(source, '.slang'), source)
    if (!module) throw new Error(slang.getLastError().message)
    const components = [module]
    for (let i = 0; i < module.getDefinedEntryPointCount(); i++) {
      const name = module.getDefinedEntryPoint(i).getName()
      components.push(module.findAndCheckEntryPoint(name, fragmentStage))
    }
    if (components.length === 1) throw new Error('no [shader("fragment")] entry point')
    const linked = session.createCompositeComponentType(components).link()
    if (!linked) throw new Error(slang.getLastError().message)
    const code = linked.getTargetCodeBlob(0)
    if (!code) throw new Error(slang.getLastError().message)
    fs.writeFileSync(program, Buffer.from(code))
  } finally {
    session.delete()
  }
}

let failed = false
for (let i = 0; i < pairs.length; i += 2) {
  try {
    compile(pairs[i], pairs[i + 1])
  } catch (error) {
    console.error(`${pairs[i]}: ${error.message}`)
    failed = true
  }
}
process.exit(failed ? 1 : 0)

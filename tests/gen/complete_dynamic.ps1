# Completes each line of LINES (the cursor at its end) with the completion
# that the SCRIPTs register, through TabExpansion2 as PowerShell would on
# <Tab>, and prints the words that the completed line then holds in place of
# the last one, one a line, then a line holding only the byte 0x1e.
# Usage: pwsh -NoProfile -NonInteractive -File complete_dynamic.ps1 LINES SCRIPT...
param([string]$Lines, [Parameter(ValueFromRemainingArguments)][string[]]$Scripts)
$ErrorActionPreference = 'Stop'
[Console]::OutputEncoding = [System.Text.UTF8Encoding]::new($false)
foreach ($script in $Scripts) { . (Resolve-Path -LiteralPath $script).Path }
foreach ($line in [System.IO.File]::ReadAllLines($Lines)) {
    $result = TabExpansion2 -inputScript $line -cursorColumn $line.Length
    foreach ($match in $result.CompletionMatches) {
        # What PowerShell reads back from the text put in place of the word.
        $tokens = $null
        $errors = $null
        $ast = [System.Management.Automation.Language.Parser]::ParseInput("x $($match.CompletionText)", [ref]$tokens, [ref]$errors)
        $element = $ast.EndBlock.Statements[0].PipelineElements[0].CommandElements[1]
        $word = if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) { $element.Value } else { $element.Extent.Text }
        # Path completion writes a file here as ./name.
        $word -replace '^\./', ''
    }
    [char]0x1e
}
